#include "storage/db_board_played.h"
#include "storage/sqlite_error.h"
#include "storage/storage_test_support.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

using test::CountOf;

class BoardStores : public ::testing::Test {
protected:
    void SetUp() override { db = test::NewDatabase(dir / "boards.db3"); }

    // A stored board of project 1 with sequence `sequence`, through a store of its own.
    TBoardData stored(int sequence) {
        TDBBoardPlayed store(*db, 1);
        TBoardData board = test::SampleBoard(sequence);
        board.projectid = 1;
        board.sequenceid = sequence;
        store.Insert(board);
        store.Save(board, false);
        return board;
    }
    std::string rowText(const std::string& sql) {
        SqliteStatement query(*db, sql);
        query.step();
        std::string text;
        for (int i = 0; i < query.columnCount(); ++i)
            text += query.columnText(i) + "|";
        query.reset();
        db->commit();
        return text;
    }

    test::TempDir dir;
    std::unique_ptr<SqliteConnection> db;
};

TEST_F(BoardStores, InsertMakesThreeLinkedRowsWithDefaults) {
    TDBBoardPlayed store(*db, 3);
    TBoardData& board = store.GetBoardData();
    board = test::SampleBoard(1);
    board.projectid = 3;
    board.sequenceid = 7;
    store.Insert();
    EXPECT_FALSE(db->inTransaction()); // committed
    EXPECT_NE(board.boardplayedid, 0u);
    EXPECT_EQ(store.BoardPlayedId(), board.boardplayedid);

    const std::string keys = std::to_string(board.boardplayedid) + "|3|7|";
    EXPECT_EQ(rowText("select boardplayedid, projectid, sequenceid from board"), keys);
    EXPECT_EQ(rowText("select boardplayedid, projectid, sequenceid from biddingdecision"), keys);
    EXPECT_EQ(rowText("select boardid from board"), std::to_string(board.boardid) + "|");
    EXPECT_EQ(rowText("select biddingdecisionid from biddingdecision"),
              std::to_string(board.biddingdecisionid) + "|");
    // No double-dummy results yet, whatever the record says.
    EXPECT_EQ(rowText("select hasddscores, optimumresult, optimumscore, optimumresulttable, "
                      "deal, nzar, wss from board"),
              "0||||" + board.deal + "|20.0|432|");
    EXPECT_EQ(CountOf(
                  *db, "select count(*) from biddingdecision where " +
                           [] {
                               std::string zero;
                               for (const auto name : InvFieldNames)
                                   zero +=
                                       (zero.empty() ? "" : " and ") + std::string(name) + " = 0";
                               return zero;
                           }()),
              1);
    // Only keys and date are written to boardplayed; the rest are the defaults.
    EXPECT_EQ(rowText("select event, site, date, west, scoring, room, result, auction from "
                      "boardplayed"),
              "rodizi quillon|generator|2024.05.17|West|IMP|Open|0||");
}

TEST_F(BoardStores, BoardRoundTripsThroughItsThreeRows) {
    const TBoardData original = stored(4);
    TDBBoardPlayed reader(*db, 1);
    reader.LoadById(original.boardplayedid);
    const TBoardData& loaded = reader.GetBoardData();

    EXPECT_EQ(loaded.boardid, original.boardid);
    EXPECT_EQ(loaded.boardplayedid, original.boardplayedid);
    EXPECT_EQ(loaded.sequenceid, 4);
    for (auto field :
         {&TBoardData::deal,          &TBoardData::dealer,       &TBoardData::vulnerability,
          &TBoardData::optimumresult, &TBoardData::optimumscore, &TBoardData::optimumresulttable,
          &TBoardData::patno,         &TBoardData::pattrump,     &TBoardData::event,
          &TBoardData::site,          &TBoardData::date,         &TBoardData::north,
          &TBoardData::east,          &TBoardData::south,        &TBoardData::west,
          &TBoardData::scoring,       &TBoardData::room,         &TBoardData::declarer,
          &TBoardData::contract,      &TBoardData::lead,         &TBoardData::ddleads,
          &TBoardData::auction,       &TBoardData::play,         &TBoardData::score})
        EXPECT_EQ(loaded.*field, original.*field);
    EXPECT_EQ(loaded.boardnumber, original.boardnumber);
    EXPECT_TRUE(loaded.hasddscores);
    EXPECT_EQ(loaded.result, original.result);
    EXPECT_DOUBLE_EQ(loaded.scoremp, original.scoremp);
    EXPECT_DOUBLE_EQ(loaded.scorepercentage, original.scorepercentage);
    for (int seat = 0; seat < 4; ++seat) {
        const THandData& a = loaded.HandRecords[static_cast<std::size_t>(seat)];
        const THandData& b = original.HandRecords[static_cast<std::size_t>(seat)];
        EXPECT_EQ(a.s + a.h + a.d + a.c, b.s + b.h + b.d + b.c);
        EXPECT_EQ(a.hcp, b.hcp);
        EXPECT_EQ(a.zar, b.zar);
        EXPECT_DOUBLE_EQ(a.tp, b.tp);
        EXPECT_DOUBLE_EQ(a.kr, b.kr);
        EXPECT_DOUBLE_EQ(a.ltc, b.ltc);
        EXPECT_EQ(a.shape + a.sortedshape, b.shape + b.sortedshape);
        EXPECT_EQ(a.ss, ""); // sortable holdings are never read back
    }
    TAuctionArray calls, notes;
    TBoardData::TextToAuction(loaded.auction, calls, notes);
    EXPECT_EQ(calls[1][1], "4S");
    EXPECT_EQ(notes[0][1], "could be short, \"2+\"");

    // The record keeps its own project id and decision values.
    EXPECT_EQ(loaded.projectid, 1u);
    EXPECT_EQ(rowText("select typeof(ntp), ntp, wkr from board"), "real|12.25|13.35|");
}

TEST_F(BoardStores, SortableHoldingsAreStoredFromTheHoldings) {
    TDBBoardPlayed store(*db, 1);
    TBoardData& board = store.GetBoardData();
    board.sequenceid = 1;
    board.HandRecords[North].s = "AKT2";
    board.HandRecords[West].c = "KT9";
    store.Insert();
    EXPECT_EQ(rowText("select nss, wcs, nhs from board"), "WRB2|RB9||");
    board.HandRecords[North].s = "A";
    store.Save(false);
    EXPECT_EQ(rowText("select nss from board"), "W|");
}

TEST_F(BoardStores, DoubleDummyOnlySaveTouchesOnlyTheDoubleDummyColumns) {
    TBoardData board = stored(1);
    const std::string before = rowText("select * from board");
    TDBBoard store(*db);
    board.hasddscores = false;
    board.optimumresult = "EW(3)N";
    board.optimumscore = "-600";
    board.optimumresulttable = "DDDDDDDDDDDDDDDDDDDD";
    board.deal = "changed";
    board.HandRecords[South].s = "changed";
    store.Save(board, true);
    db->commit();
    std::string expected = before;
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"|1|NS(4)S#EW(5)Dx|+420|0123456789ABCD012345|",
                                              "|0|EW(3)N|-600|DDDDDDDDDDDDDDDDDDDD|"}})
        expected.replace(expected.find(from), from.size(), to);
    EXPECT_EQ(rowText("select * from board"), expected);
}

TEST_F(BoardStores, SaveOfAnotherStoresBoardDoesNothing) {
    const TBoardData first = stored(1);
    TDBBoardPlayed other(*db, 1);
    other.LoadBySequence(1, 1);
    TBoardData foreign = first;
    foreign.boardplayedid = first.boardplayedid + 1;
    foreign.event = "changed";
    EXPECT_FALSE(other.Save(foreign, false));
    EXPECT_EQ(rowText("select event from boardplayed"), first.event + "|");
}

TEST_F(BoardStores, SaveResultFindsItsRowByProjectAndSequence) {
    stored(1);
    stored(2);
    TDBBoardPlayed store(*db, 1);
    TBoardData& board = store.GetBoardData();
    board.sequenceid = 2; // no boardplayedid: found by project and sequence
    board.declarer = "W";
    board.contract = "3NT";
    board.result = 8;
    board.ddleads = "9,9";
    board.score = "EW -50";
    store.SaveResult();
    EXPECT_TRUE(db->inTransaction()); // never commits
    db->commit();
    EXPECT_EQ(rowText("select declarer, contract, result, ddleads, score from boardplayed "
                      "where sequenceid = 2"),
              "W|3NT|8|9,9|EW -50|");
    EXPECT_EQ(rowText("select declarer from boardplayed where sequenceid = 1"), "S|");
}

TEST_F(BoardStores, LoadOfAMissingBoardClearsTheRecord) {
    stored(1);
    TDBBoardPlayed store(*db, 1);
    store.LoadBySequence(1, 1);
    store.GetBoardData().DecisionValues[dbKR] = 3.5;
    store.LoadBySequence(1, 9);
    const TBoardData& board = store.GetBoardData();
    EXPECT_EQ(board.deal, "");
    EXPECT_EQ(board.event, "");
    EXPECT_EQ(board.HandRecords[East].h, "");
    EXPECT_FALSE(board.hasddscores);
    EXPECT_EQ(board.boardplayedid, 0u);
    EXPECT_EQ(store.BoardPlayedId(), 0u);
    EXPECT_EQ(board.projectid, 1u);
    EXPECT_EQ(board.DecisionValues[dbKR], 3.5);
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(BoardStores, DecisionValuesGoIntoTheirNamedColumns) {
    const TBoardData board = stored(1);
    TDBBoardPlayed store(*db, 1);
    store.LoadById(board.boardplayedid);
    TBoardData& record = store.GetBoardData();
    record.biddingdecisionid = board.biddingdecisionid;
    for (int i = 0; i < InvFieldCount; ++i)
        record.DecisionValues[static_cast<std::size_t>(i)] = i + 0.5;
    store.SaveDecision();
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(rowText("select NTrump, SSSS, AcceptValue, HCP from biddingdecision"),
              "0.5|6.5|27.5|26.5|");
}

TEST_F(BoardStores, DeleteRemovesTheThreeRowsOfOneBoard) {
    stored(1);
    stored(2);
    TDBBoardPlayed store(*db, 1);
    store.DeleteBySequence(1, 1);
    EXPECT_EQ(store.BoardPlayedId(), 0u);
    for (const char* table : {"board", "boardplayed", "biddingdecision"})
        EXPECT_EQ(CountOf(*db, std::string("select count(*) from ") + table +
                                   " where sequenceid = 2 and projectid = 1"),
                  1);
    EXPECT_EQ(CountOf(*db, "select count(*) from board") +
                  CountOf(*db, "select count(*) from boardplayed") +
                  CountOf(*db, "select count(*) from biddingdecision"),
              3);
    EXPECT_NO_THROW(store.DeleteBySequence(1, 9)); // nothing there, nothing deleted
}

TEST_F(BoardStores, FailedInsertLeavesNoHalfBoardBehind) {
    // A stray board row takes sequence 5, so the insert fails after its
    // boardplayed row was written.
    db->execute("insert into board (projectid, sequenceid) values (1, 5)");
    db->commit();
    TDBBoardPlayed store(*db, 1);
    TBoardData& board = store.GetBoardData();
    board.sequenceid = 5;
    EXPECT_THROW(store.Insert(), SqliteError);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(board.boardplayedid, 0u);
    EXPECT_EQ(CountOf(*db, "select count(*) from boardplayed"), 0);

    // In a batch the failed board goes, the boards before it stay pending.
    store.SetOwnTransaction(false);
    board.sequenceid = 4;
    store.Insert();
    board.sequenceid = 5;
    EXPECT_THROW(store.Insert(), SqliteError);
    EXPECT_TRUE(db->inTransaction());
    db->commit();
    EXPECT_EQ(CountOf(*db, "select count(*) from boardplayed"), 1);
    EXPECT_EQ(CountOf(*db, "select count(*) from biddingdecision"), 1);
}

} // namespace
} // namespace rq
