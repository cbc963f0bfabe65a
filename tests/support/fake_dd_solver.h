#pragma once

#include "engine/dd_solver.h"

#include <cstring>
#include <string>
#include <vector>

namespace rq::test {

// A solver that answers par questions from a script and records them; the
// other calls fail with the library's "routine missing" code.
class FakeDDSolver : public DDSolver {
public:
    // What CalcPar gives: the North-South fields of the library's record.
    std::string parScore = "NS 420";
    std::string parContracts = "NS:NS 4S";
    int parCode = kDDSSuccess;
    std::vector<int> parVulnerabilities; // one per CalcPar call

    int CalcTablesWithPar(std::span<const std::string>, int, std::vector<DDTableResult>&) override {
        return kDDSRoutineMissing;
    }
    int SolveLeads(std::span<const std::string>, int, int, std::vector<futureTricks>&) override {
        return kDDSRoutineMissing;
    }
    int SolvePosition(const deal&, int, int, int, futureTricks&) override {
        return kDDSRoutineMissing;
    }
    int CalcPar(const ddTableResults&, int vulnerability, parResults& result) override {
        parVulnerabilities.push_back(vulnerability);
        result = parResults{};
        if (parCode != kDDSSuccess) return parCode;
        std::strncpy(result.parScore[0], parScore.c_str(), sizeof result.parScore[0] - 1);
        std::strncpy(result.parContractsString[0], parContracts.c_str(),
                     sizeof result.parContractsString[0] - 1);
        return kDDSSuccess;
    }
};

} // namespace rq::test
