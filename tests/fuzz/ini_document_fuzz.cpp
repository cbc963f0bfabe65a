// The INI document reads files the user may have edited by hand (options
// file, old project files): any bytes must load or be refused with a message,
// and reading, changing and writing the document back must work on what was
// loaded. The first line names the section and key that are read and written.
#include "fuzz_support.h"
#include "settings/bigger_ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = rq::fuzz::Text(data, size);
    const std::size_t firstEnd = text.find('\n');
    const std::string_view first = text.substr(0, firstEnd);
    const std::size_t eq = first.find('=');
    const std::string section(first.substr(0, eq));
    const std::string key(eq == std::string_view::npos ? std::string_view() : first.substr(eq + 1));

    const std::filesystem::path file = rq::fuzz::PrivateFolder() / "document.ini";
    rq::fuzz::WriteBytes(file, text);
    for (const bool sorted : {false, true}) {
        rq::TBiggerINIFile document(file, sorted);
        if (!document.LoadError().empty()) return 0;
        for (const rq::TBiggerINIFile::Section& s : document.Sections())
            (void)document.ReadString(s.Name, key, "");
        (void)document.ReadString(section, key, "default");
        (void)document.ReadInteger(section, key, 7);
        (void)document.ReadBool(section, key, true);
        (void)document.ReadRect(section, key, rq::TRect{1, 2, 3, 4});
        document.WriteString(section, key, "value");
        document.WriteInteger(section, "n", -12);
        document.WriteRect(section, "r", rq::TRect{10, 20, 30, 40});
        std::string error;
        if (!document.UpdateFile(sorted, error)) return 0;
        if (sorted) document.EraseSection(section);
    }
    return 0;
}
