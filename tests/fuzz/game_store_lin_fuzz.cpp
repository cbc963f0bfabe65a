// Any LIN file read into the game store gives games and messages, never a
// crash or a read outside its data, nor a message that runs long with a
// value; the board evaluation record takes whatever was stored. The input is
// read as a file is loaded, joined files and all.
#include "files/deal_file_text.h"
#include "files/lin_reader.h"
#include "fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static rq::fuzz::StoreWorld world;
    // The report quotes at most 80 characters of each value.
    world.Port.Longest = 8192;
    rq::TDealFileLines file =
        rq::DealFileLines(std::string_view(reinterpret_cast<const char*>(data), size));
    world.Store->ClearGames();
    rq::ReadLinLines(file, *world.Store, "fuzz.lin", "2024.01.01", world.Store->FillRecord);
    world.FillEveryGame("playerE");
    return 0;
}
