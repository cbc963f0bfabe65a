/*
 * Tests the pattern library, which saves a seat as a named item and can list, filter, read,
 * replace and delete such items. A seat is stored either as pattern lines (UsePatterns true) or as
 * cards. The fixture builds both kinds of seat and saves them through SavePatternSet. Its fake
 * user port records each question and answers from a queue. Every test gets a fresh database file
 * in its own temporary directory.
 */
#include "engine/hand_fixture.h"
#include "engine/pattern_line.h"
#include "engine/seat.h"
#include "projects/pattern_library.h"
#include "storage/storage_test_support.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace rq {
namespace {

using Names = std::vector<std::string>;

// Two different pattern lines, so reading an item back shows which of the saves it holds.
const std::string kFirst = test::Line({{PatternField::HCP, "15-17"}});
const std::string kOther = test::Line({{PatternField::HCP, "6-10"}});

class PatternLibrary : public ::testing::Test {
protected:
    static TSeat patternSeat(const std::string& line) {
        TSeat seat(North);
        seat.UsePatterns = true;
        seat.PatternLines = {line};
        return seat;
    }
    // Suits are given clubs first, so spades is index 3. The listing shows them in reverse, spades
    // first, e.g. "AKJ.AKQ.5432.5432".
    static TSeat cardSeat(const std::string& spades) {
        TSeat seat(South);
        seat.UsePatterns = false;
        seat.PatternLines = {EmptyPatternLine()};
        seat.SuitCards = {"5432", "5432", "AKQ", spades}; // clubs first
        return seat;
    }
    // The item's name is streamed into the failure message, so a failed save says which item it
    // was.
    void save(TSeat seat, const std::string& name) {
        ASSERT_EQ(SavePatternSet(*db, seat, name, port), TLibraryOutcome::Done) << name;
    }
    // Keeps only each row's name, in the order LoadLibraryList returns them.
    Names names(TLibraryMode mode, bool usesPatterns, const std::string& filter = "") {
        Names listed;
        for (const TLibraryListRow& row : LoadLibraryList(*db, mode, usesPatterns, filter))
            listed.push_back(row.Name);
        return listed;
    }
    long long count(const std::string& sql) { return test::CountCommitted(*db, sql); }

    test::TempDir dir;
    // dir is declared before db, so the directory exists when the database opens and is removed
    // only after the connection is destroyed.
    std::unique_ptr<SqliteConnection> db = test::NewDatabase(dir / "library.db3");
    test::FakeUserPort port;
};

// Read and Save list only items whose kind matches usesPatterns. Delete lists all three, sorted by
// name. A pattern set's Cards is empty.
TEST_F(PatternLibrary, ListsTheSeatsKindOrEverythingForDeleting) {
    save(patternSeat("p1"), "Weak two");
    save(cardSeat("AKJ"), "Strong hand");
    save(patternSeat("p2"), "Jacoby's 2NT");

    EXPECT_EQ(names(TLibraryMode::Read, true), (Names{"Jacoby's 2NT", "Weak two"}));
    EXPECT_EQ(names(TLibraryMode::Save, false), (Names{"Strong hand"}));
    const auto all = LoadLibraryList(*db, TLibraryMode::Delete, true, "");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Name, "Jacoby's 2NT");
    EXPECT_EQ(all[0].Cards, "");
    EXPECT_EQ(all[1].Cards, "AKJ.AKQ.5432.5432");
    // Listing must not leave a transaction open.
    EXPECT_FALSE(db->inTransaction());

    // Cards are shown in Delete mode and in Read mode for a card seat, but not in Save mode for a
    // pattern seat.
    EXPECT_TRUE(LibraryShowsCards(TLibraryMode::Delete, true));
    EXPECT_TRUE(LibraryShowsCards(TLibraryMode::Read, false));
    EXPECT_FALSE(LibraryShowsCards(TLibraryMode::Save, true));
}

// A filter matches part of the name in any case. "%" and "_" match only themselves, not any text
// or any character.
TEST_F(PatternLibrary, AFilterIsALiteralTextInAnyCase) {
    for (const char* name : {"Jacoby's 2NT", "50% of hands", "a_b", "Plain"})
        save(patternSeat("p"), name);
    EXPECT_EQ(names(TLibraryMode::Read, true, "JACOBY'S"), (Names{"Jacoby's 2NT"}));
    EXPECT_EQ(names(TLibraryMode::Read, true, "%"), (Names{"50% of hands"}));
    EXPECT_EQ(names(TLibraryMode::Read, true, "_"), (Names{"a_b"}));
    EXPECT_EQ(names(TLibraryMode::Read, true, "x"), Names{});
}

// The list is sorted by name and cut to 100 rows only after filtering. So "set 14" still finds set
// 140 to set 149, ten rows, although all of them lie past the cut.
TEST_F(PatternLibrary, AtMostAHundredByNameAfterTheFilter) {
    // Stored directly: saving one by one commits each.
    char sql[200];
    // Ids run opposite to names (libraryid 150 holds "set 149"), so a list ordered by id would
    // fail the name checks.
    for (int i = 149; i >= 0; --i) {
        std::snprintf(sql, sizeof sql,
                      "insert into library (libraryid, itemname) values (%d, 'set %03d')", i + 1,
                      i);
        db->execute(sql);
        std::snprintf(sql, sizeof sql,
                      "insert into patternset (libraryid, usepatterns) values (%d, -1)", i + 1);
        db->execute(sql);
    }
    db->commit();
    const Names listed = names(TLibraryMode::Read, true);
    ASSERT_EQ(listed.size(), 100u);
    EXPECT_EQ(listed.front(), "set 000");
    EXPECT_EQ(listed.back(), "set 099");
    const Names filtered = names(TLibraryMode::Read, true, "set 14");
    EXPECT_EQ(filtered.size(), 10u);
    EXPECT_EQ(filtered.front(), "set 140");
}

// A usepatterns of 1, as well as the -1 stored here, still counts as a pattern set.
TEST_F(PatternLibrary, OlderSetsMarkedOneAreStillPatternSets) {
    save(patternSeat("p"), "old");
    db->execute("update patternset set usepatterns = 1");
    db->commit();
    EXPECT_EQ(names(TLibraryMode::Read, true), (Names{"old"}));
    EXPECT_EQ(names(TLibraryMode::Read, false), Names{});
}

// The question names the item. No gives Declined and leaves the old lines. Yes replaces the item,
// even with the other kind, keeps the item count at 2 and sets the seat's PatternSetName.
TEST_F(PatternLibrary, SavingOverAnItemAsksAndOnlyYesReplaces) {
    save(patternSeat(kFirst), "1NT");
    save(patternSeat(kOther), "itemname"); // a column's name is just a name

    port.answers = {false};
    TSeat cards = cardSeat("AK2");
    EXPECT_EQ(SavePatternSet(*db, cards, "1NT", port), TLibraryOutcome::Declined);
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_EQ(port.questions[0], "Replace this item? (1NT)");
    TSeat read(North);
    ASSERT_EQ(ReadPatternSet(*db, read, "1NT"), TLibraryOutcome::Done);
    EXPECT_EQ(read.PatternLines, (std::vector<std::string>{kFirst}));

    // A card seat over a pattern set: the item becomes the card seat.
    port.answers = {true};
    EXPECT_EQ(SavePatternSet(*db, cards, "1NT", port), TLibraryOutcome::Done);
    EXPECT_EQ(cards.PatternSetName, "1NT");
    EXPECT_EQ(count("select count(*) from library"), 2);
    ASSERT_EQ(ReadPatternSet(*db, read, "1NT"), TLibraryOutcome::Done);
    EXPECT_FALSE(read.UsePatterns);
    EXPECT_EQ(read.SuitCards[spade], "AK2");
    EXPECT_EQ(names(TLibraryMode::Read, false), (Names{"1NT"}));
    ASSERT_EQ(ReadPatternSet(*db, read, "itemname"), TLibraryOutcome::Done);
    EXPECT_EQ(read.PatternLines, (std::vector<std::string>{kOther}));
}

// Names match exactly, case included. A missing name gives NotFound without asking. After a Yes,
// the item's rows in patternset, pattern and hand are gone as well.
TEST_F(PatternLibrary, ReadingAndDeletingNeedTheExactName) {
    save(patternSeat("p"), "Say \"hi\"");
    TSeat seat(East);
    EXPECT_EQ(ReadPatternSet(*db, seat, "say \"hi\""), TLibraryOutcome::NotFound);
    EXPECT_EQ(DeletePatternSet(*db, "nothing", port), TLibraryOutcome::NotFound);
    EXPECT_TRUE(port.questions.empty());

    port.answers = {false, true};
    EXPECT_EQ(DeletePatternSet(*db, "Say \"hi\"", port), TLibraryOutcome::Declined);
    EXPECT_EQ(count("select count(*) from library"), 1);
    EXPECT_EQ(DeletePatternSet(*db, "Say \"hi\"", port), TLibraryOutcome::Done);
    EXPECT_EQ(port.questions.back(), "Remove this item? (Say \"hi\")");
    EXPECT_EQ(count("select count(*) from library"), 0);
    EXPECT_EQ(count("select count(*) from patternset"), 0);
    EXPECT_EQ(count("select count(*) from pattern"), 0);
    EXPECT_EQ(count("select count(*) from hand"), 0);
}

} // namespace
} // namespace rq
