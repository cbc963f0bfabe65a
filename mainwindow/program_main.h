#pragma once

class QApplication;

namespace rq {

// The program from its start to its end: the single-instance check first
// (before anything touches a file), then the main window's start-up, the
// event loop and the exit steps. Returns the process's exit code.
int RunProgram(QApplication& app);

} // namespace rq
