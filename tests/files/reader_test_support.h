#pragma once
// What the tests of the game store's file readers share: a folder with a file
// loaded into a store beside it, the stored tags of a game, and the entries of
// the error report.

#include "engine/seat.h"
#include "files/rodizi_ini.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace rq::test {

inline void WriteTextFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// ASCII text as a UTF-16 file holds it: little-endian after its byte order mark.
inline std::string Utf16LEFile(std::string_view ascii) {
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// The same big-endian, after its byte order mark.
inline std::string Utf16BEFile(std::string_view ascii) {
    std::string bytes = "\xFE\xFF";
    for (char c : ascii) {
        bytes += '\0';
        bytes += c;
    }
    return bytes;
}

// What a reader tells of a file whose line `line` is the first to hold
// escapes of mail text, read as written.
inline std::string MailEscapesNotice(int line, const std::string& fileName) {
    return FormatText(Tx(TextId::fs_mailescapes), {std::to_string(line), fileName});
}

// A valid deal for games that need one.
inline const std::string kSampleDeal =
    "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";

class ReaderFixture : public ::testing::Test {
protected:
    // Writes `text` as `name` and loads it into a new store beside it.
    TRodiziINI& Load(const std::string& name, const std::string& text) {
        WriteTextFile(dir / name, text);
        return Open(name);
    }
    // Loads a file that is already in the folder.
    TRodiziINI& Open(const std::string& name) {
        store.reset(); // a store of the same name must be closed first
        store = std::make_unique<TRodiziINI>(dir / name, port, seats);
        return *store;
    }
    // A Game column of a game ("<no game>" when there is none).
    std::string Tag(const std::string& id, tPBNKey key) {
        TPBNTags tags;
        if (!store->ReadGame(id, tags)) return "<no game>";
        return tags[static_cast<std::size_t>(key)];
    }
    std::string Data(const std::string& id, const std::string& key) {
        return store->GetData(id, key, "<none>");
    }
    // The report holds an entry with this message, line and line number.
    ::testing::AssertionResult HasError(TextId message, const std::string& line,
                                        int lineNumber) const {
        const std::string entry = Tx(message) + "\n" + line + "\n" + Tx(TextId::fs_readerlooknear) +
                                  std::to_string(lineNumber);
        for (const std::string& shown : port.messages)
            if (shown.find(entry) != std::string::npos) return ::testing::AssertionSuccess();
        std::string all;
        for (const std::string& shown : port.messages)
            all += "[" + shown + "]\n";
        return ::testing::AssertionFailure() << "no entry\n" << entry << "\nin\n" << all;
    }
    // The number of entries in a report: each ends with the line to look near.
    static std::size_t ReportEntries(const std::string& report) {
        const std::string lookNear = Tx(TextId::fs_readerlooknear);
        std::size_t entries = 0;
        for (std::size_t at = report.find(lookNear); at != std::string::npos;
             at = report.find(lookNear, at + 1))
            ++entries;
        return entries;
    }

    TempDir dir;
    FakeUserPort port;
    TSeatArray seats = MakeSeatArray();
    std::unique_ptr<TRodiziINI> store;
};

} // namespace rq::test
