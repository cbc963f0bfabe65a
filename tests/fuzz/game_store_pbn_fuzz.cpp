// Any PBN file read into the game store gives games and messages, never a
// crash, an endless loop or a read outside its data; the board evaluation
// record takes whatever was stored.
#include "files/store_pbn_reader.h"
#include "fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static rq::fuzz::StoreWorld world;
    std::vector<std::string> lines = rq::fuzz::InputLines(data, size);
    world.Store->ClearGames();
    rq::ReadStorePbn(*world.Store, lines);
    world.FillEveryGame("Bob Jones");
    return 0;
}
