#pragma once
// Times an outside deal generator (the Debian package "dealer") on a
// scenario: its input file is written to the scratch folder, it runs with the
// count to produce and the seed, and prints every deal to a file. The time is
// the whole process's, from start to exit.

#include "bench/bench_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace rq::bench {

// Seconds the generator at `program` takes for `deals` deals of `input` (its
// own definition language), or a negative number when it could not run,
// failed, ran out of time or produced another count.
inline double GeneratorSeconds(const std::string& program, std::string_view input, long long deals,
                               long long seed, const std::filesystem::path& folder) {
    const std::filesystem::path inputFile = folder / "generator.dl";
    const std::filesystem::path outputFile = folder / "generator.out";
    std::ofstream(inputFile) << input;

    const std::string produce = std::to_string(deals);
    const std::string seedText = std::to_string(seed);
    // Rare definitions need many tries; the generator's own limit is low.
    const std::string tries = "2000000000";
    std::vector<std::string> args = {program, "-p", produce,  "-g",
                                     tries,   "-s", seedText, inputFile.string()};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::cerr << "cannot start " << program << "\n";
        return -1;
    }
    // A definition the generator cannot meet would run for ever.
    constexpr double kTimeLimitSeconds = 600;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (SecondsSince(start) > kTimeLimitSeconds) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            std::cerr << program << " ran out of time\n";
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double seconds = SecondsSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << program << " failed\n";
        return -1;
    }
    // Its closing statistics name the count produced.
    std::ifstream output(outputFile);
    std::string line;
    const std::string produced = "Produced " + produce + " hands";
    while (std::getline(output, line))
        if (line.rfind(produced, 0) == 0) return seconds;
    std::cerr << program << " did not report " << produced << "\n";
    return -1;
}

} // namespace rq::bench
