// Any PBN file read into the game store gives games and messages, never a
// crash, an endless loop or a read outside its data; the board evaluation
// record takes whatever was stored. The input is read as a file is loaded,
// joined files and all.
#include "files/deal_file_text.h"
#include "files/store_pbn_reader.h"
#include "fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static rq::fuzz::StoreWorld world;
    rq::TDealFileLines file =
        rq::DealFileLines(std::string_view(reinterpret_cast<const char*>(data), size));
    world.Store->ClearGames();
    rq::ReadStorePbn(*world.Store, file);
    world.FillEveryGame("Bob Jones");
    return 0;
}
