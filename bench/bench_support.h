#pragma once
// What the command-line benchmarks share: a port that never waits for an
// answer, a progress bar that shows nothing, the scenario options, a clock,
// and a fresh database with one project in a folder of their own.

#include "engine/run_progress.h"
#include "engine/user_port.h"
#include "storage/storage_state.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace rq::bench {

class ConsolePort : public UserPort {
public:
    void ShowMessage(const std::string& text) override { std::cerr << text << "\n"; }
    // A benchmark never waits for an answer.
    bool AskYesNo(const std::string&) override { return false; }
};

class NoProgress : public TRunProgress {
public:
    void Start(std::int64_t, const std::string&) override {}
    void Position(std::int64_t) override {}
    void Stop(bool, std::int64_t) override {}
};

// The options of the scenario benchmarks: --scenario NAME --deals N [--seed S].
struct ScenarioOptions {
    std::string name;
    long long deals = -1;
    long long seed = 1234567;
};

// Reads the option at argv[i] with its value, leaving i on the value; false
// when argv[i] is none of them or its value is missing.
inline bool ReadScenarioOption(int argc, char** argv, int& i, ScenarioOptions& options) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return false;
    if (arg == "--scenario")
        options.name = argv[++i];
    else if (arg == "--deals")
        options.deals = std::atoll(argv[++i]);
    else if (arg == "--seed")
        options.seed = std::atoll(argv[++i]);
    else
        return false;
    return true;
}

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// "<program>-<process id>" in the temporary folder, made.
inline std::filesystem::path MakeScratchFolder(const std::string& program) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (program + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

// A scratch folder for the whole program, made at its first use and removed
// at exit.
inline const std::filesystem::path& ProgramScratchFolder(const std::string& program) {
    static const struct Scratch {
        std::filesystem::path path;
        ~Scratch() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } scratch{MakeScratchFolder(program)};
    return scratch.path;
}

inline void WriteTextFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Makes the database `name` in `folder`, opens it and inserts one project,
// which the board store then holds; false when the database could not be made.
inline bool OpenNewProjectDatabase(TStorageState& storage, const std::filesystem::path& folder,
                                   const std::string& name) {
    if (!storage.DeltaWorker.RunDeltas(storage.DBFactory, folder, name,
                                       TQnDeltaWorker::kDatabaseKind))
        return false;
    if (!storage.OpenDatabase(folder / name)) return false;
    storage.DBProject->Insert();
    storage.ProjectBoards->SetProject(storage.DBProject->GetProjectId());
    return true;
}

} // namespace rq::bench
