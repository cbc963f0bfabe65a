#include "engine/dd_texts.h"
#include "engine/dds_binding.h"
#include "engine/dds_codes.h"
#include "support/fake_user_port.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sched.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace rq {
namespace {

// Each seat holds one whole suit: North spades, East hearts, South diamonds,
// West clubs. With spades or diamonds as trumps North-South take all 13
// tricks, with hearts or clubs East-West; in no trump the opening leader runs
// a whole suit and the declarer takes nothing.
const std::string kOneSuitEach =
    "N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432";
// North holds every ace, king and queen plus the spade jack: 13 top tricks in no
// trump and spades for North-South; in the other suits West's fourth trump
// takes a trick.
const std::string kNorthTopCards =
    "N:AKQJ.AKQ.AKQ.AKQ T987.JT9.JT9.JT9 6543.876.876.876 2.5432.5432.5432";

// The cores this process may run on.
int AllowedCores() {
    cpu_set_t allowed;
    return sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
}

class DDSBindingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::FakeUserPort port;
        binding = new DDSBinding();
        ASSERT_EQ(binding->LoadDDS(port), 0);
        EXPECT_TRUE(port.messages.empty());
    }
    static void TearDownTestSuite() {
        delete binding;
        binding = nullptr;
    }
    static DDSBinding* binding;
};
DDSBinding* DDSBindingTest::binding = nullptr;

TEST_F(DDSBindingTest, LoadsTheSystemLibraryWithoutSolveBoardBin) {
    const DDSRoutines& r = binding->Routines();
    EXPECT_TRUE(binding->IsLoaded());
    EXPECT_EQ(binding->LibraryName(), "libdds.so.0");
    EXPECT_NE(r.CalcDDtablePBN, nullptr);
    EXPECT_NE(r.CalcAllTablesPBN, nullptr);
    EXPECT_NE(r.DealerPar, nullptr);
    EXPECT_NE(r.SolveBoard, nullptr);
    EXPECT_NE(r.SolveAllChunksPBN, nullptr);
    EXPECT_NE(r.Par, nullptr);
    EXPECT_EQ(r.SolveBoardBin, nullptr);
    EXPECT_NE(r.FreeMemory, nullptr);
    EXPECT_NE(r.SetResources, nullptr);
    for (int f : binding->TrumpFilter())
        EXPECT_EQ(f, 0);

    test::FakeUserPort port;
    EXPECT_EQ(binding->LoadDDS(port), 0); // a second load changes nothing
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(DDSBindingTest, TheLibraryIsBoundToAQuarterOfTheMemoryAndEveryCore) {
    const DDSResources bound = binding->Resources();
    EXPECT_EQ(bound.MaxMemoryMB, MachineSolverResources().MaxMemoryMB);
    EXPECT_EQ(bound.Threads, AllowedCores());
    EXPECT_GT(bound.MaxMemoryMB, 0);

    // What the library says it took.
    void* library = dlopen(std::string(kDDSLibraryName).c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    const auto info = reinterpret_cast<decltype(&::GetDDSInfo)>(dlsym(library, "GetDDSInfo"));
    ASSERT_NE(info, nullptr);
    DDSInfo facts{};
    info(&facts);
    dlclose(library);
    std::cout << facts.systemString;
    EXPECT_GE(facts.noOfThreads, 1);
    EXPECT_LE(facts.noOfThreads, bound.Threads);
}

// A program confined to some cores (a container's CPU set, taskset) gives
// the solver as many threads as it may run.
TEST(DDSResourcesOf, AProgramConfinedToOneCoreGivesTheSolverOneThread) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    int first = 0;
    while (!CPU_ISSET(first, &before))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const DDSResources confined = MachineSolverResources();
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(confined.Threads, 1);
    EXPECT_EQ(MachineSolverResources().Threads, AllowedCores());
}

TEST(DDSResourcesOf, AQuarterOfTheMemoryInMBAndEveryCore) {
    constexpr std::uint64_t GB = 1024ull * 1024 * 1024;
    EXPECT_EQ(SolverResources(24 * GB, 8).MaxMemoryMB, 6144);
    EXPECT_EQ(SolverResources(24 * GB, 8).Threads, 8);
    EXPECT_EQ(SolverResources(3 * GB, 1).MaxMemoryMB, 768);
    // Unknown figures leave the choice to the library.
    EXPECT_EQ(SolverResources(0, 0).MaxMemoryMB, 0);
    EXPECT_EQ(SolverResources(0, 0).Threads, 0);
}

TEST_F(DDSBindingTest, ReleasedMemoryIsTakenAgainByTheNextCall) {
    const std::vector<std::string> deals = {kNorthTopCards};
    std::vector<DDTableResult> before, after;
    ASSERT_EQ(binding->CalcTablesWithPar(deals, 0, before), kDDSSuccess);
    binding->ReleaseMemory();
    binding->ReleaseMemory(); // twice in a row is harmless
    ASSERT_EQ(binding->CalcTablesWithPar(deals, 0, after), kDDSSuccess);
    EXPECT_EQ(DDSTableToText(after[0].table), DDSTableToText(before[0].table));
}

// The release goes on behind the caller: whatever comes next, on this thread
// or another, straight through the routines too, waits for it.
TEST_F(DDSBindingTest, EveryCallRightAfterAReleaseGetsTheRightResult) {
    const std::vector<std::string> deals = {kNorthTopCards};
    std::vector<DDTableResult> tables;
    ASSERT_EQ(binding->CalcTablesWithPar(deals, 0, tables), kDDSSuccess);
    const std::string table = DDSTableToText(tables[0].table);
    EXPECT_EQ(table, "CCCDD11100CCCDD11100");

    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        binding->ReleaseMemory();
        ASSERT_EQ(binding->CalcTablesWithPar(deals, 0, tables), kDDSSuccess);
        EXPECT_EQ(DDSTableToText(tables[0].table), table);

        binding->ReleaseMemory();
        std::vector<futureTricks> leads;
        std::thread other(
            [&] { EXPECT_EQ(binding->SolveLeads(deals, DDSStrain(3), 2, leads), kDDSSuccess); });
        other.join();
        ASSERT_EQ(leads.size(), 1u);
        EXPECT_EQ(leads[0].score[0], 13);

        binding->ReleaseMemory();
        deal position{};
        position.trump = 4;
        position.first = 0;
        for (int hand = 0; hand < 4; ++hand)
            position.remainCards[hand][hand] = 0x7FFC;
        futureTricks result{};
        ASSERT_EQ(binding->SolvePosition(position, -1, 1, 1, result), kDDSSuccess);
        EXPECT_EQ(result.score[0], 13);

        binding->ReleaseMemory();
        auto direct = std::make_unique<ddTableDealsPBN>();
        auto results = std::make_unique<ddTablesRes>();
        auto pars = std::make_unique<allParResults>();
        direct->noOfTables = 1;
        FillPBNCards(kNorthTopCards, direct->deals[0].cards);
        std::array<int, kDDSStrains> filter{};
        ASSERT_EQ(binding->Routines().CalcAllTablesPBN(direct.get(), 0, filter.data(),
                                                       results.get(), pars.get()),
                  kDDSSuccess);
        EXPECT_EQ(DDSTableToText(results->results[0]), table);
    }
}

TEST_F(DDSBindingTest, TablesAndParOfTwoDeals) {
    const std::vector<std::string> deals = {kOneSuitEach, kNorthTopCards};
    std::vector<DDTableResult> results;
    ASSERT_EQ(binding->CalcTablesWithPar(deals, DDSVulnerability("All"), results), kDDSSuccess);
    ASSERT_EQ(results.size(), 2u);

    EXPECT_EQ(DDSTableToText(results[0].table), "0D0D0"
                                                "D0D00"
                                                "0D0D0"
                                                "D0D00");
    // Both sides can make a grand slam; the library gives it to North-South.
    EXPECT_EQ(DDSParScoreToText(DDSField(results[0].par.parScore[0])), "+2210");
    EXPECT_EQ(DDSParContractsToText(DDSField(results[0].par.parContractsString[0])), "NS(7)S");

    EXPECT_EQ(DDSTableToText(results[1].table), "CCCDD"
                                                "11100"
                                                "CCCDD"
                                                "11100");
    EXPECT_EQ(DDSParScoreToText(DDSField(results[1].par.parScore[0])), "+2220");
    EXPECT_EQ(DDSParContractsToText(DDSField(results[1].par.parContractsString[0])), "NS(7)N");
}

TEST_F(DDSBindingTest, ParOfAStoredTable) {
    ddTableResults table{};
    ASSERT_TRUE(TextToDDSTable("CCCDD11100CCCDD11100", table));
    parResults par{};
    ASSERT_EQ(binding->CalcPar(table, DDSVulnerability("None"), par), kDDSSuccess);
    EXPECT_EQ(DDSParScoreToText(DDSField(par.parScore[0])), "+1520");
    EXPECT_EQ(DDSParContractsToText(DDSField(par.parContractsString[0])), "NS(7)N");
}

TEST_F(DDSBindingTest, EveryOpeningLeadOfSouth) {
    // East declares spades: whatever South leads, North takes every trick.
    // South's cards group into one lead per suit (6543 and 876 are equal cards).
    std::vector<futureTricks> results;
    ASSERT_EQ(binding->SolveLeads(std::vector<std::string>{kNorthTopCards, kOneSuitEach},
                                  DDSStrain(3), 2, results),
              kDDSSuccess);
    ASSERT_EQ(results.size(), 2u);
    ASSERT_EQ(results[0].cards, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(results[0].score[i], 13) << i;
    EXPECT_EQ(results[0].suit[0], 0); // spades
    EXPECT_EQ(results[0].rank[0], 6);
    // South holds only diamonds, all equal: one lead. North holds every trump,
    // so the defence takes all the tricks.
    ASSERT_EQ(results[1].cards, 1);
    EXPECT_EQ(results[1].suit[0], 2);
    EXPECT_EQ(results[1].score[0], 13);
}

TEST_F(DDSBindingTest, OnePositionWithNorthOnLead) {
    deal position{};
    position.trump = 4;               // no trump
    position.first = 0;               // North leads
    const unsigned allRanks = 0x7FFC; // bits 2 (two) to 14 (ace)
    for (int hand = 0; hand < 4; ++hand)
        position.remainCards[hand][hand] = allRanks;
    futureTricks result{};
    ASSERT_EQ(binding->SolvePosition(position, -1, 1, 1, result), kDDSSuccess);
    ASSERT_EQ(result.cards, 1);
    EXPECT_EQ(result.score[0], 13);
}

TEST_F(DDSBindingTest, FailedCallsLeaveNoResult) {
    std::vector<DDTableResult> tables(3);
    // Two seats hold the same spades: the library would read past its tables,
    // so the deal never reaches it.
    const std::string duplicated =
        "N:AKQJT98765432... AKQJT98765432... ..AKQJT98765432. ...AKQJT98765432";
    EXPECT_EQ(
        binding->CalcTablesWithPar(std::vector<std::string>{kOneSuitEach, duplicated}, 0, tables),
        RETURN_DUPLICATE_CARDS);
    EXPECT_TRUE(tables.empty());
    EXPECT_EQ(DDSErrorText(RETURN_DUPLICATE_CARDS), "Duplicated cards");

    EXPECT_EQ(binding->CalcTablesWithPar(std::vector<std::string>{"X:" + kOneSuitEach.substr(2)}, 0,
                                         tables),
              RETURN_PBN_FAULT);
    EXPECT_TRUE(tables.empty());

    // The callers' limit of 32 boards per call.
    const std::vector<std::string> tooMany(kMaxBoardsPerDDSCall + 1, kOneSuitEach);
    EXPECT_EQ(binding->CalcTablesWithPar(tooMany, 0, tables), RETURN_TOO_MANY_TABLES);
    std::vector<futureTricks> leads(2);
    EXPECT_EQ(binding->SolveLeads(tooMany, 0, 2, leads), RETURN_TOO_MANY_BOARDS);
    EXPECT_TRUE(leads.empty());
    EXPECT_EQ(binding->SolveLeads(std::vector<std::string>{duplicated}, 0, 2, leads),
              RETURN_DUPLICATE_CARDS);
    // A text that would not fit the library's card field is never sent.
    EXPECT_EQ(binding->SolveLeads(std::vector<std::string>{std::string(80, 'A')}, 0, 2, leads),
              RETURN_PBN_FAULT);

    deal bad{};
    bad.trump = 9;
    futureTricks result{};
    result.cards = 7;
    EXPECT_NE(binding->SolvePosition(bad, -1, 1, 1, result), kDDSSuccess);
    EXPECT_EQ(result.cards, 0);
}

TEST(DDSBindingLoad, MissingLibraryNamesTheFileTried) {
    test::FakeUserPort port;
    DDSBinding binding("libdds-missing.so.0");
    EXPECT_EQ(binding.LoadDDS(port), -1);
    EXPECT_FALSE(binding.IsLoaded());
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], "libdds-missing.so.0 not found / not loaded\n"
                                "Program will be terminated");
}

TEST(DDSBindingLoad, APathIsNeverLoaded) {
    test::FakeUserPort port;
    DDSBinding binding("/usr/lib/x86_64-linux-gnu/libdds.so.0");
    EXPECT_EQ(binding.LoadDDS(port), -1);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], "/usr/lib/x86_64-linux-gnu/libdds.so.0 not found / not loaded\n"
                                "Program will be terminated");
}

TEST(DDSBindingLoad, LibraryWithoutTheRequiredRoutinesIsRefused) {
    test::FakeUserPort port;
    DDSBinding binding("libm.so.6"); // loads, but is no solver
    EXPECT_EQ(binding.LoadDDS(port), -1);
    EXPECT_FALSE(binding.IsLoaded());
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], "Double Dummy functions not found! The libm.so.6 routine must be "
                                "in the same folder as your .exe file");

    // Nothing is called through an empty routine.
    std::vector<DDTableResult> tables;
    EXPECT_EQ(binding.CalcTablesWithPar(std::vector<std::string>{kOneSuitEach}, 0, tables),
              kDDSRoutineMissing);
    std::vector<futureTricks> leads;
    EXPECT_EQ(binding.SolveLeads(std::vector<std::string>{kOneSuitEach}, 0, 2, leads),
              kDDSRoutineMissing);
    futureTricks result{};
    EXPECT_EQ(binding.SolvePosition(deal{}, -1, 1, 1, result), kDDSRoutineMissing);
    parResults par{};
    EXPECT_EQ(binding.CalcPar(ddTableResults{}, 0, par), kDDSRoutineMissing);
}

TEST(DDSBindingLoad, AProcessThatLoadedTheLibraryEndsWithItsOwnStatus) {
    // The library's own clean-up at exit would crash the process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            test::FakeUserPort port;
            DDSBinding binding;
            if (binding.LoadDDS(port) != 0) std::exit(1);
            std::vector<DDTableResult> tables;
            binding.CalcTablesWithPar(std::vector<std::string>{kNorthTopCards}, 0, tables);
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}

TEST(DDSBindingLoad, AProcessEndsWithItsOwnStatusWhileAReleaseIsUnderWay) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto solveAndRelease = [](DDSBinding& binding) {
        test::FakeUserPort port;
        if (binding.LoadDDS(port) != 0) std::exit(1);
        std::vector<DDTableResult> tables;
        binding.CalcTablesWithPar(std::vector<std::string>{kNorthTopCards}, 0, tables);
        binding.ReleaseMemory();
    };
    // The binding goes right after the release.
    EXPECT_EXIT(
        {
            {
                DDSBinding binding;
                solveAndRelease(binding);
            }
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    // The process ends right after the release.
    EXPECT_EXIT(
        {
            DDSBinding binding;
            solveAndRelease(binding);
            std::exit(4);
        },
        ::testing::ExitedWithCode(4), "");
}

TEST(FillPBNCards, PadsWithBlanksAndEndsWithZero) {
    char field[kDDSCardFieldSize];
    std::memset(field, 'x', sizeof field);
    FillPBNCards(kOneSuitEach, field);
    EXPECT_EQ(std::string(field, kOneSuitEach.size()), kOneSuitEach);
    for (std::size_t i = kOneSuitEach.size(); i < kDDSCardFieldSize - 1; ++i)
        EXPECT_EQ(field[i], ' ') << i;
    EXPECT_EQ(field[kDDSCardFieldSize - 1], '\0');

    FillPBNCards(std::string(100, 'A'), field);
    EXPECT_EQ(std::string(field), std::string(kDDSCardFieldSize - 1, 'A'));
}

} // namespace
} // namespace rq
