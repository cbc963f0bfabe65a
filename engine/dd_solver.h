#pragma once
// What the double-dummy runs need of a solver. DDSBinding answers it with the
// real library; tests of the runs give a fake.
//
// Every call returns the library's code (kDDSSuccess on success). On any other
// code the result is empty (vectors cleared, records zeroed), never half filled.

#include "engine/dds_records.h"

#include <span>
#include <string>
#include <vector>

namespace rq {

// Returned when the loaded library lacks the routine a call needs.
inline constexpr int kDDSRoutineMissing = -1000;

// One deal's trick table and par, as the library gives them: the table is
// indexed [library strain][hand], the par texts [0] from North-South's view.
struct DDTableResult {
    ddTableResults table{};
    parResults par{};
};

class DDSolver {
public:
    virtual ~DDSolver() = default;

    // Trick tables of every declarer and strain with the par for one
    // vulnerability (DDSVulnerability), for up to kMaxBoardsPerDDSCall PBN deals.
    virtual int CalcTablesWithPar(std::span<const std::string> deals, int vulnerability,
                                  std::vector<DDTableResult>& results) = 0;

    // The value of every opening lead of up to kMaxBoardsPerDDSCall PBN deals:
    // `trump` is a library strain (DDSStrain), `first` the hand on lead
    // (0 North .. 3 West). One futureTricks per deal, all cards listed.
    virtual int SolveLeads(std::span<const std::string> deals, int trump, int first,
                           std::vector<futureTricks>& results) = 0;

    // One position of a play (the double-dummy player), thread 0.
    virtual int SolvePosition(const deal& position, int target, int solutions, int mode,
                              futureTricks& result) = 0;

    // Par of a known table for one vulnerability (DDSVulnerability).
    virtual int CalcPar(const ddTableResults& table, int vulnerability, parResults& result) = 0;

    // Gives back the memory the solver keeps between calls (its transposition
    // tables grow to hundreds of MB in a long run). Called when a run ends; the
    // work may go on behind the caller as long as the next call waits for it.
    virtual void ReleaseMemory() {}
};

// Releases the solver's memory when the run that holds it ends, however it ends.
class TSolverMemoryRelease {
public:
    explicit TSolverMemoryRelease(DDSolver& solver) : solver_(solver) {}
    ~TSolverMemoryRelease() { solver_.ReleaseMemory(); }
    TSolverMemoryRelease(const TSolverMemoryRelease&) = delete;
    TSolverMemoryRelease& operator=(const TSolverMemoryRelease&) = delete;

private:
    DDSolver& solver_;
};

} // namespace rq
