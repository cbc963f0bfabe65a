#pragma once
// The program's game store: a TBDB that owns the one board evaluation record
// and can load a PBN or LIN file into a store file beside it.
//
// The main window's context makes one over "RodiziQuillon-temp.sql" in the
// application folder (a ".sql" name: nothing is loaded) and lends its
// FillRecord to the statistics and the hand panel.

#include "engine/seat.h"
#include "files/deal_file_text.h"
#include "files/fill_record.h"
#include "files/game_store.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace rq {

class TRodiziINI;

// The readers that turn a file's lines into games of the store. An empty one
// means the kind cannot be read.
struct TGameFileReaders {
    // All games of a PBN file.
    std::function<void(TRodiziINI& store, TDealFileLines& file)> ReadPBN;
    // All games of a LIN file named `fileName` (without folder), dated `date`
    // ("yyyy.mm.dd").
    std::function<void(TDealFileLines& file, TBDB& store, const std::string& fileName,
                       const std::string& date, TFillRecord& record)>
        ReadLinLines;
};

// The program's own readers (files/store_pbn_reader.h, files/lin_reader.h).
TGameFileReaders StandardGameFileReaders();

class TRodiziINI : public TBDB {
public:
    // Over a ".pbn" or ".lin" file the file is loaded at once; over a ".sql"
    // name the store file is opened; any other kind is refused with a message
    // (the store is still made).
    TRodiziINI(const std::filesystem::path& fileName, UserPort& port, TSeatArray& dealtSeats,
               TGameFileReaders readers = StandardGameFileReaders());
    ~TRodiziINI() override;

    TFillRecord FillRecord;

    // Loads a file of kind `ext` (".PBN" or ".LIN") into the store.
    void LoadFile(const std::filesystem::path& fileName, const std::string& ext,
                  TFillRecord& record);
    void ReadPBN(TDealFileLines& file);
    void ReadLin(const std::filesystem::path& fileName, TDealFileLines& file, TFillRecord& record);

    // SetTag with FillRecord; an empty value or "-" is stored as "?".
    bool StoreTag(const std::string& gameID, const std::string& name, const std::string& value);

private:
    TGameFileReaders readers_;
};

// The date of the games of a LIN file: a date in its name, else the day the
// file was last changed, as "yyyy.mm.dd"; empty when neither is known.
std::string LinGamesDate(const std::filesystem::path& fileName);

} // namespace rq
