// Leaks the leak sanitizer leaves out in every program of a build with
// -DRQ_SANITIZE=ON (LSAN_OPTIONS can name a file of more). Only memory of
// libraries built without the sanitizer belongs here, by library; nothing
// of the program's own code.
// Weak: every target that links the core library compiles a copy (object
// libraries too), and the program links as many of them as it pulls in.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    // Where the session has a D-Bus (a virtual X display's may), Qt's D-Bus
    // thread reads from it into a buffer of libdbus's that no pointer the
    // sanitizer scans leads to when the program ends.
    return "leak:libdbus-1.so\n";
}
