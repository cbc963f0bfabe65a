/*
 * Opens a game store for a .pbn, .lin or .sql file (in any case) and reads a file's games into it
 * through the reader functions given at construction. The constructor refuses other extensions
 * with a message. LoadFile checks that the file exists, loads its lines and refuses a blank file
 * before passing it to the PBN or LIN reader. Commit follows when the store is usable. StoreTag
 * stores empty and "-" tag values as "?".
 */
#include "files/rodizi_ini.h"

#include "engine/ascii_text.h"
#include "engine/date_text.h"
#include "engine/file_utilities.h"
#include "engine/user_port.h"
#include "files/deal_file_text.h"
#include "files/lin_reader.h"
#include "files/store_pbn_reader.h"
#include "resources/format_text.h"
#include "resources/texts.h"

#include <algorithm>

namespace rq {

TGameFileReaders StandardGameFileReaders() {
    return {ReadStorePbn, ReadLinLines};
}

TRodiziINI::TRodiziINI(const std::filesystem::path& fileName, UserPort& port,
                       TSeatArray& dealtSeats, TGameFileReaders readers)
    : TBDB(fileName, port), FillRecord(dealtSeats, port), readers_(std::move(readers)) {
    const std::string ext = AsciiUpper(fileName.extension().string());
    if (ext == ".PBN" || ext == ".LIN" || ext == ".SQL") {
        // Nothing is loaded when IsSQL holds or the store is not usable; the Commit below still
        // runs whenever the store is usable.
        if (!IsSQL() && IsUsable()) LoadFile(fileName, ext, FillRecord);
    } else {
        Port().ShowMessage(Tx(TextId::fs_onlypbnlinsql));
    }
    if (IsUsable()) Commit();
}

TRodiziINI::~TRodiziINI() = default;

void TRodiziINI::LoadFile(const std::filesystem::path& fileName, const std::string& ext,
                          TFillRecord& record) {
    std::error_code ec;
    // With an error code passed, a failed check counts as a missing file instead of throwing.
    if (!std::filesystem::exists(fileName, ec)) {
        Port().ShowMessage(Tx(TextId::fs_filenotfound) + fileName.string());
        return;
    }
    TDealFileLines file;
    std::string error;
    if (!LoadDealFileLines(file, ReadNotice, fileName, error)) {
        Port().ShowMessage(error);
        return;
    }
    // Nothing to read is told, not taken for a file of no games.
    if (std::all_of(file.Lines.begin(), file.Lines.end(),
                    [](const std::string& line) { return Trim(line).empty(); })) {
        Port().ShowMessage(FormatText(Tx(TextId::fs_emptyfile), {fileName.filename().string()}));
        return;
    }
    if (ext == ".PBN")
        ReadPBN(file);
    else
        ReadLin(fileName, file, record);
}

void TRodiziINI::ReadPBN(TDealFileLines& file) {
    // An empty reader function is reported as no reader for the extension instead of being called.
    if (!readers_.ReadPBN) {
        Port().ShowMessage(FormatText(Tx(TextId::fs_noreader), {".pbn"}));
        return;
    }
    readers_.ReadPBN(*this, file);
}

void TRodiziINI::ReadLin(const std::filesystem::path& fileName, TDealFileLines& file,
                         TFillRecord& record) {
    if (!readers_.ReadLinLines) {
        Port().ShowMessage(FormatText(Tx(TextId::fs_noreader), {".lin"}));
        return;
    }
    readers_.ReadLinLines(file, *this, fileName.filename().string(), LinGamesDate(fileName),
                          record);
    // LIN reading commits here as well, before the constructor's own Commit.
    Commit();
}

bool TRodiziINI::StoreTag(const std::string& gameID, const std::string& name,
                          const std::string& value) {
    return SetTag(gameID, name, value.empty() || value == "-" ? "?" : value, FillRecord);
}

std::string LinGamesDate(const std::filesystem::path& fileName) {
    // A date found in the file name wins; otherwise the local date of the file's time, with its
    // extension set to ".lin"; the result is empty when that time is unknown.
    const std::string fromName = DateFromText(fileName.filename().string());
    if (!fromName.empty()) return fromName;
    std::filesystem::path linFile = fileName;
    linFile.replace_extension(".lin");
    const auto changed = GetFileDate(linFile);
    if (!changed) return {};
    return LocalDateText(*changed);
}

} // namespace rq
