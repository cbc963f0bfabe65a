// dd_bench: what the double-dummy runs add to the solver's own time. Deals N
// boards (scenario lead3nt, test-mode seed) into a temporary database, then
// times the trick-table batch against the same deals sent straight to the
// library's CalcAllTablesPBN in the same groups, and the opening-lead
// analysis (3NT by East) against straight SolveAllChunksPBN calls.
//
//   dd_bench --boards N
//
// prints "boards=N program_seconds=T direct_seconds=D overhead=P% outside_solver=S
// lead_program_seconds=T lead_direct_seconds=D lead_overhead=P% lead_outside_solver=S
// rss_before_mb=B rss_peak_mb=P rss_after_mb=A",
// where S is the time the program spent outside its solver calls, the hand-over
// of the solver's memory at the end of a run included (the release itself
// goes on behind the run and each timing starts once it is done). The memory
// figures come first: the process's resident memory before any solver call,
// its peak during one trick-table run and one lead run of the program, and
// what is left once they ended. The timings follow; program and direct runs
// go in the order direct, program, program, direct, and the faster of each
// pair counts, so that the load of a shared machine weighs on both alike.

#include "analysis/dd_batch.h"
#include "analysis/deal_run.h"
#include "analysis/lead_analysis.h"
#include "bench/bench_support.h"
#include "bench/deal_scenarios.h"
#include "engine/adjustment_values.h"
#include "engine/dds_binding.h"
#include "engine/dds_codes.h"
#include "engine/engine_state.h"
#include "storage/project_state.h"
#include "storage/sqlite_statement.h"
#include "storage/storage_state.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace rq;
using namespace rq::bench;

// The binding, with the time spent inside its calls.
class TimedSolver : public DDSolver {
public:
    explicit TimedSolver(DDSolver& solver) : solver_(solver) {}
    double Seconds = 0;

    int CalcTablesWithPar(std::span<const std::string> deals, int vulnerability,
                          std::vector<DDTableResult>& results) override {
        const auto start = std::chrono::steady_clock::now();
        const int code = solver_.CalcTablesWithPar(deals, vulnerability, results);
        Seconds += SecondsSince(start);
        return code;
    }
    int SolveLeads(std::span<const std::string> deals, int trump, int first,
                   std::vector<futureTricks>& results) override {
        const auto start = std::chrono::steady_clock::now();
        const int code = solver_.SolveLeads(deals, trump, first, results);
        Seconds += SecondsSince(start);
        return code;
    }
    int SolvePosition(const deal& position, int target, int solutions, int mode,
                      futureTricks& result) override {
        return solver_.SolvePosition(position, target, solutions, mode, result);
    }
    int CalcPar(const ddTableResults& table, int vulnerability, parResults& result) override {
        return solver_.CalcPar(table, vulnerability, result);
    }
    void ReleaseMemory() override { solver_.ReleaseMemory(); }

private:
    DDSolver& solver_;
};

// One timed run of the program and the time it spent outside the solver.
struct ProgramTime {
    double Seconds = -1;
    double OutsideSolver = 0;
};

ProgramTime faster(const ProgramTime& a, const ProgramTime& b) {
    if (a.Seconds < 0 || b.Seconds < 0) return {};
    return a.Seconds <= b.Seconds ? a : b;
}

// The library's records, off the stack.
struct Records {
    ddTableDealsPBN tableDeals;
    ddTablesRes tables;
    allParResults pars;
    boardsPBN leadBoards;
    solvedBoards solved;
};

// Every group of up to 32 deals through the library's routine, as the batch
// groups them (all boards of a test-mode run are "None").
double directTableSeconds(const DDSBinding& binding, const std::vector<std::string>& deals) {
    auto records = std::make_unique<Records>();
    std::array<int, kDDSStrains> filter{};
    DDSBinding::WaitForRelease();
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t at = 0; at < deals.size(); at += kMaxBoardsPerDDSCall) {
        const std::size_t n = std::min<std::size_t>(kMaxBoardsPerDDSCall, deals.size() - at);
        records->tableDeals.noOfTables = static_cast<int>(n);
        for (std::size_t i = 0; i < n; ++i)
            FillPBNCards(deals[at + i], records->tableDeals.deals[i].cards);
        const int code =
            binding.Routines().CalcAllTablesPBN(&records->tableDeals, DDSVulnerability("None"),
                                                filter.data(), &records->tables, &records->pars);
        if (code != kDDSSuccess) return -1;
    }
    return SecondsSince(start);
}

double directLeadSeconds(const DDSBinding& binding, const std::vector<std::string>& deals,
                         int trump) {
    auto records = std::make_unique<Records>();
    DDSBinding::WaitForRelease();
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t at = 0; at < deals.size(); at += kMaxBoardsPerDDSCall) {
        const std::size_t n = std::min<std::size_t>(kMaxBoardsPerDDSCall, deals.size() - at);
        boardsPBN& boards = records->leadBoards;
        boards.noOfBoards = static_cast<int>(n);
        for (std::size_t i = 0; i < n; ++i) {
            boards.deals[i].trump = trump;
            boards.deals[i].first = South;
            FillPBNCards(deals[at + i], boards.deals[i].remainCards);
            boards.target[i] = -1;
            boards.solutions[i] = 3;
            boards.mode[i] = 1;
        }
        const int code =
            binding.Routines().SolveAllChunksPBN(&boards, &records->solved, static_cast<int>(n));
        if (code != kDDSSuccess) return -1;
    }
    return SecondsSince(start);
}

std::vector<std::string> projectDeals(TProjectBoards& boards) {
    SqliteStatement select(boards.Connection(),
                           "select deal from board where projectid = ?1 order by sequenceid");
    select.bindInt(1, boards.GetProjectId());
    std::vector<std::string> deals;
    while (select.step())
        deals.push_back(select.columnText(0));
    boards.Connection().commit();
    return deals;
}

// A "VmRSS" or "VmHWM" line of /proc/self/status in MB; -1 when missing.
double statusMB(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0 && line.size() > field.size() && line[field.size()] == ':')
            return std::atof(line.c_str() + field.size() + 1) / 1024.0; // kB
    }
    return -1;
}

// Starts the peak ("VmHWM") again from the memory resident now.
void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double percent(double program, double direct) {
    return direct > 0 ? 100.0 * (program - direct) / direct : 0.0;
}

int usage() {
    std::cerr << "usage: dd_bench --boards N\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    long long count = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--boards" && i + 1 < argc)
            count = std::atoll(argv[++i]);
        else
            return usage();
    }
    if (count < 1 || count > 9999) return usage();
    const int boardCount = static_cast<int>(count);

    ConsolePort port;
    DDSBinding binding;
    if (binding.LoadDDS(port) != 0) return 1;

    const std::filesystem::path folder = MakeScratchFolder("dd_bench");
    TStorageState storage(port);
    if (!OpenNewProjectDatabase(storage, folder, "dd_bench.db3")) return 1;
    TProjectBoards& boards = *storage.ProjectBoards;

    TEngineState engine;
    TProjectState project;
    project.Settings.MainMode = 0;
    project.Settings.TestMode = true;
    const TAdjustmentValues adjustments = TAdjustmentValues::Defaults();
    NoProgress progress;
    TDealRun deals(
        {engine, project, boards, *storage.DBProject, adjustments, port, progress, binding});
    DefineScenario(engine, *FindScenario("lead3nt"));
    if (!deals.CheckHandDefinitions()) return 1;
    engine.DealSeed = 1234567;
    if (deals.CreateDeals(boardCount).End != TDealRunEnd::Completed) return 1;
    const std::vector<std::string> dealTexts = projectDeals(boards);

    SqliteConnection& db = *storage.DBConnection;
    const auto tableRun = [&] {
        db.execute("update board set hasddscores = 0");
        db.commit();
        DDSBinding::WaitForRelease();
        TimedSolver timed(binding);
        const auto start = std::chrono::steady_clock::now();
        const TDDBatchResult batch = CalcProjectDDTables(boards, timed, port, {});
        const double seconds = SecondsSince(start);
        if (batch.Stopped || batch.BoardsSolved != boardCount) return ProgramTime{};
        return ProgramTime{seconds, seconds - timed.Seconds};
    };
    const auto leadRun = [&] {
        db.execute("update boardplayed set ddleads = ''");
        db.commit();
        DDSBinding::WaitForRelease();
        TimedSolver timed(binding);
        TLeadAnalysis leads({boards, *storage.DBProject, project, timed, port, progress},
                            {MakeContract(3, NT, 0), East, None});
        const auto start = std::chrono::steady_clock::now();
        const TLeadRunResult result = leads.AnalyzeLeads();
        const double seconds = SecondsSince(start);
        if (result.End != TLeadRunEnd::Completed) return ProgramTime{};
        return ProgramTime{seconds, seconds - timed.Seconds};
    };
    const double rssBefore = statusMB("VmRSS");
    resetPeakMemory();
    const bool memoryRunsDone = tableRun().Seconds >= 0 && leadRun().Seconds >= 0;
    DDSBinding::WaitForRelease();
    const double rssPeak = statusMB("VmHWM");
    const double rssAfter = statusMB("VmRSS");

    const int trump = DDSStrain(NT);
    const std::vector<std::string> warmUp(dealTexts.begin(), dealTexts.begin() + 1);
    directTableSeconds(binding, warmUp);
    directLeadSeconds(binding, warmUp, trump);

    double direct = directTableSeconds(binding, dealTexts);
    ProgramTime program = tableRun();
    program = faster(program, tableRun());
    direct = std::min(direct, directTableSeconds(binding, dealTexts));

    double leadDirect = directLeadSeconds(binding, dealTexts, trump);
    ProgramTime leadProgram = leadRun();
    leadProgram = faster(leadProgram, leadRun());
    leadDirect = std::min(leadDirect, directLeadSeconds(binding, dealTexts, trump));

    storage.CloseDatabase();
    std::filesystem::remove_all(folder);
    if (!memoryRunsDone || program.Seconds < 0 || direct < 0 || leadProgram.Seconds < 0 ||
        leadDirect < 0)
        return 1;
    std::printf("boards=%d program_seconds=%.3f direct_seconds=%.3f overhead=%.2f%% "
                "outside_solver=%.3f lead_program_seconds=%.3f lead_direct_seconds=%.3f "
                "lead_overhead=%.2f%% lead_outside_solver=%.3f rss_before_mb=%.0f "
                "rss_peak_mb=%.0f rss_after_mb=%.0f\n",
                boardCount, program.Seconds, direct, percent(program.Seconds, direct),
                program.OutsideSolver, leadProgram.Seconds, leadDirect,
                percent(leadProgram.Seconds, leadDirect), leadProgram.OutsideSolver, rssBefore,
                rssPeak, rssAfter);
    return 0;
}
