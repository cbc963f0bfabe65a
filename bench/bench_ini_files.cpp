// Readers of INI files that grow with use: the options file with many
// sections (one per remembered window or link) and old project files with
// many numbered pattern lines. Both must take time in proportion to the file.
//   bench_ini_files [--benchmark_filter=...]
#include "bench_support.h"
#include "engine/engine_state.h"
#include "projects/old_project_file.h"
#include "projects/project_io.h"
#include "settings/bigger_ini_file.h"
#include "settings/contract_boxes.h"
#include "settings/options_file.h"
#include "storage/project_state.h"

#include <benchmark/benchmark.h>

namespace {

namespace fs = std::filesystem;

// All files of this program go under one scratch folder.
const fs::path& folder() {
    return rq::bench::ProgramScratchFolder("bench_ini_files");
}

using rq::bench::WriteTextFile;

// An options file with `sections` sections besides [Options].
void writeOptionsFile(const fs::path& file, int sections) {
    // Lines end with CRLF.
    std::string text = "[Options]\r\nLanguage=0\r\nBackupRotate=3\r\n\r\n";
    // Each extra section adds the same two keys, so the file grows in proportion to `sections`.
    for (int n = 0; n < sections; ++n)
        text += "[Form" + std::to_string(n) + "]\r\nBounds=10,10,400,300\r\nShown=True\r\n\r\n";
    WriteTextFile(file, text);
}

void BM_ReadOptionsFile(benchmark::State& state) {
    rq::TEngineState engine;
    // Each size gets a folder of its own, and every folder path points there, so ReadOptions finds
    // the file that was written at OptionsFilePath.
    engine.AppFolder = folder() / ("options-" + std::to_string(state.range(0)));
    fs::create_directories(engine.AppFolder);
    engine.DocumentsFolder = engine.DatabasesFolder = engine.ConfigFolder = engine.AppFolder;
    writeOptionsFile(rq::OptionsFilePath(engine), static_cast<int>(state.range(0)));
    rq::bench::ConsolePort port;
    for (auto _ : state) {
        // The options and the error text are new on each iteration, so each read starts empty.
        rq::TProgramOptions options;
        std::string error;
        benchmark::DoNotOptimize(
            rq::ReadOptions(options, engine, rq::TWorkArea{1600, 1000}, 600, 800, port, error));
    }
    // Setting N to the section count lets Complexity() fit the timings against file size.
    state.SetComplexityN(state.range(0));
}
// Runs with 10000, 20000 and 40000 sections.
BENCHMARK(BM_ReadOptionsFile)
    ->RangeMultiplier(2)
    ->Range(10000, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Offers no contract choice, ignores every contract it is given, and returns "3NE" for every box.
class Boxes : public rq::TContractBoxes {
public:
    rq::TContractChoice Choice(int) override { return {}; }
    void SetContract(int, const std::string&) override {}
    std::string GetContract(int) override { return "3NE"; }
};

void BM_ImportOldProject(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const fs::path file = folder() / ("Lines " + std::to_string(lines) + ".ini");
    // Every numbered line under [North] carries the same pattern text, so the file grows in
    // proportion to `lines`.
    std::string text = "[Options]\r\nCSV=;\r\n[North]\r\n";
    for (int n = 1; n <= lines; ++n)
        text += std::to_string(n) + "=0;0;12-14;;;;;;;;;;;;;2-5;2-5\r\n";
    WriteTextFile(file, text);

    rq::bench::ConsolePort port;
    rq::TStorageState storage(port);
    // Without a database there is nothing to import into, so the benchmark is skipped.
    if (!rq::bench::OpenNewProjectDatabase(storage, folder(), "import.db3")) {
        state.SkipWithError("no database");
        return;
    }
    rq::TProjectState project;
    rq::TSeatArray seats = rq::MakeSeatArray();
    rq::TProgramOptions options;
    rq::TProjectIO io{project, seats, *storage.CurrentAdjustments, *storage.ProjectBoards, options};
    Boxes boxes;
    rq::TOldProjectContext context{io, *storage.DBProject, boxes, "5.13", ','};
    for (auto _ : state)
        benchmark::DoNotOptimize(rq::ImportOldProject(file, context));
    state.SetComplexityN(lines);
}
// Runs with 20000, 40000 and 80000 lines.
BENCHMARK(BM_ImportOldProject)
    ->RangeMultiplier(2)
    ->Range(20000, 80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
