#pragma once
// What the fuzz targets of the game store's readers share besides
// fuzz_support.h: the dealt seats, a store in a private folder (in memory where the
// system offers one) kept open across inputs, and the input's lines.

#include "engine/seat.h"
#include "files/rodizi_ini.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace rq::fuzz {

// Shows nothing; a message longer than `Longest`, when it is set, is a finding.
class FuzzPort : public SilentUserPort {
public:
    std::size_t Longest = 0;
    void ShowMessage(const std::string& text) override {
        if (Longest != 0 && text.size() > Longest) std::abort();
    }
};

struct StoreWorld {
    StoreWorld() {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        Folder = base / ("rq-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
        Store = std::make_unique<TRodiziINI>(Folder / "fuzz.sql", Port, Seats);
    }
    ~StoreWorld() {
        Store.reset();
        std::error_code ec;
        std::filesystem::remove_all(Folder, ec);
    }

    // Fills the record from every stored game, with the game's other tags as
    // its extra tags, as a statistic over the store would.
    void FillEveryGame(const std::string& ownPlayer) {
        TFillRecord& record = Store->FillRecord;
        record.OwnPlayerName = ownPlayer;
        auto games = Store->SelectGames();
        if (!games) return;
        while (games->step()) {
            record.ExtraTags = Store->ReadData(games->columnText("ID"));
            record.Fill(*games);
        }
        record.ExtraTags.clear();
    }

    std::filesystem::path Folder;
    FuzzPort Port;
    TSeatArray Seats = MakeSeatArray();
    std::unique_ptr<TRodiziINI> Store;
};

// Fills `record` with one board of a sample deal, North-South vulnerable;
// its extra tags are read on the way.
inline void FillSampleBoard(TFillRecord& record) {
    record.FillRow([](std::string_view column) -> std::string {
        if (column == "ID") return "1";
        if (column == "Deal")
            return "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";
        if (column == "Vulnerable") return "NS";
        return "?";
    });
}

} // namespace rq::fuzz
