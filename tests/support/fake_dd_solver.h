#pragma once

#include "engine/dd_solver.h"

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace rq::test {

// A solver that answers from a script and records every call. Tables, leads
// and par succeed unless a code is queued (tableCodes, leadCodes) or set
// (parCode); SolvePosition fails with the library's "routine missing" code.
class FakeDDSolver : public DDSolver {
public:
    // What CalcPar gives: the North-South fields of the library's record.
    std::string parScore = "NS 420";
    std::string parContracts = "NS:NS 4S";
    int parCode = kDDSSuccess;
    std::vector<int> parVulnerabilities; // one per CalcPar call

    // CalcTablesWithPar: the deals and vulnerability of each call; the table
    // of a deal comes from tableOf (every entry 7 and par "NS 0" without it).
    std::vector<std::vector<std::string>> tableCalls;
    std::vector<int> tableVulnerabilities;
    std::deque<int> tableCodes; // codes of the next calls; success when empty
    std::function<DDTableResult(const std::string& deal, int vulnerability)> tableOf;

    // SolveLeads: the deals, trump and leader of each call; the leads of a
    // deal come from leadsOf (one card, the spade ace, 6 tricks to the
    // defence, without it).
    std::vector<std::vector<std::string>> leadCalls;
    std::vector<int> leadTrumps, leadFirsts;
    std::deque<int> leadCodes;
    std::function<futureTricks(const std::string& deal)> leadsOf;

    // Runs inside every table or lead call (a key pressed meanwhile).
    std::function<void()> duringCall;

    // ReleaseMemory calls, and the table and lead calls made before the last one.
    int releases = 0;
    std::size_t callsBeforeRelease = 0;

    int CalcTablesWithPar(std::span<const std::string> deals, int vulnerability,
                          std::vector<DDTableResult>& results) override {
        results.clear();
        tableCalls.emplace_back(deals.begin(), deals.end());
        tableVulnerabilities.push_back(vulnerability);
        if (duringCall) duringCall();
        if (const int code = nextCode(tableCodes); code != kDDSSuccess) return code;
        for (const std::string& deal : deals)
            results.push_back(tableOf ? tableOf(deal, vulnerability) : SevensTable());
        return kDDSSuccess;
    }
    int SolveLeads(std::span<const std::string> deals, int trump, int first,
                   std::vector<futureTricks>& results) override {
        results.clear();
        leadCalls.emplace_back(deals.begin(), deals.end());
        leadTrumps.push_back(trump);
        leadFirsts.push_back(first);
        if (duringCall) duringCall();
        if (const int code = nextCode(leadCodes); code != kDDSSuccess) return code;
        for (const std::string& deal : deals)
            results.push_back(leadsOf ? leadsOf(deal) : Leads({{3, 14, 6}}));
        return kDDSSuccess;
    }
    void ReleaseMemory() override {
        ++releases;
        callsBeforeRelease = tableCalls.size() + leadCalls.size();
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

    // Every declarer takes 7 tricks in every strain; par "NS 0", "NS:".
    static DDTableResult SevensTable() {
        DDTableResult result;
        for (auto& strain : result.table.resTable)
            for (int& tricks : strain)
                tricks = 7;
        std::strcpy(result.par.parScore[0], "NS 0");
        std::strcpy(result.par.parContractsString[0], "NS:");
        return result;
    }

    // One listed card: the library's suit (0 spades .. 3 clubs), rank and
    // the tricks of the side on lead.
    struct Lead {
        int suit, rank, score;
    };
    // The library's answer listing these cards in this order.
    static futureTricks Leads(const std::vector<Lead>& leads) {
        futureTricks f{};
        f.cards = static_cast<int>(leads.size());
        for (std::size_t i = 0; i < leads.size(); ++i) {
            f.suit[i] = leads[i].suit;
            f.rank[i] = leads[i].rank;
            f.score[i] = leads[i].score;
        }
        return f;
    }

private:
    static int nextCode(std::deque<int>& codes) {
        if (codes.empty()) return kDDSSuccess;
        const int code = codes.front();
        codes.pop_front();
        return code;
    }
};

} // namespace rq::test
