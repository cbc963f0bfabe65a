// Any score table and total score table of a board (the input's first line
// names the own player, a NUL byte separates the two tables) are evaluated
// without a crash or a read outside their data.
#include "files/fill_record.h"
#include "fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static rq::SilentUserPort port;
    static rq::TSeatArray seats = rq::MakeSeatArray();
    static rq::TFillRecord record(seats, port);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t firstBreak = std::min(text.find('\n'), text.size());
    const std::string_view tables = text.substr(std::min(firstBreak + 1, text.size()));
    const std::size_t nul = std::min(tables.find('\0'), tables.size());

    record.OwnPlayerName = std::string(text.substr(0, firstBreak));
    record.ExtraTags = {{"ScoreTable", std::string(tables.substr(0, nul))}};
    if (nul < tables.size())
        record.ExtraTags.emplace_back("TotalScoreTable", std::string(tables.substr(nul + 1)));
    // Every input evaluates its own total score table.
    record.PlayersByName.clear();
    rq::fuzz::FillSampleBoard(record);
    return 0;
}
