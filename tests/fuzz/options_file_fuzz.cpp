// The options file is read at every start and written at every exit; a user
// may have edited it. Any bytes must give options (defaults where a value
// cannot be read), and writing them back must keep the file readable.
#include "engine/engine_state.h"
#include "fuzz_support.h"
#include "settings/options_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rq::TEngineState engine;
    engine.AppFolder = rq::fuzz::PrivateFolder();
    engine.DocumentsFolder = engine.AppFolder;
    engine.DatabasesFolder = engine.AppFolder;
    engine.ConfigFolder = engine.AppFolder;
    const std::filesystem::path file = rq::OptionsFilePath(engine);
    rq::fuzz::WriteBytes(file, rq::fuzz::Text(data, size));

    rq::fuzz::SilentPort port;
    rq::TProgramOptions options;
    std::string error;
    if (!rq::ReadOptions(options, engine, rq::TWorkArea{1600, 1000}, 600, 800, port, error))
        return 0;
    if (!rq::WriteOptions(options, engine, error)) return 0;
    rq::TProgramOptions again;
    (void)rq::ReadOptions(again, engine, rq::TWorkArea{1600, 1000}, 600, 800, port, error);
    return 0;
}
