// Boards written as PBN and read back keep every field the file carries.
#include "files/deal_files_fixture.h"

#include <gmock/gmock.h>

namespace rq {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

// Compares every board field the round trip should keep, and each seat's hand as its "s.h.d.c"
// text with its high card points; `where` labels each failure with the file and board.
void expectSameBoard(const TBoardData& a, const TBoardData& b, const std::string& where) {
    EXPECT_EQ(a.event, b.event) << where;
    EXPECT_EQ(a.site, b.site) << where;
    EXPECT_EQ(a.date, b.date) << where;
    EXPECT_EQ(a.boardnumber, b.boardnumber) << where;
    EXPECT_EQ(a.west, b.west) << where;
    EXPECT_EQ(a.north, b.north) << where;
    EXPECT_EQ(a.east, b.east) << where;
    EXPECT_EQ(a.south, b.south) << where;
    EXPECT_EQ(a.dealer, b.dealer) << where;
    EXPECT_EQ(a.vulnerability, b.vulnerability) << where;
    EXPECT_EQ(a.deal, b.deal) << where;
    EXPECT_EQ(a.scoring, b.scoring) << where;
    EXPECT_EQ(a.declarer, b.declarer) << where;
    EXPECT_EQ(a.contract, b.contract) << where;
    EXPECT_EQ(a.result, b.result) << where;
    EXPECT_EQ(a.auction, b.auction) << where;
    EXPECT_EQ(a.play, b.play) << where;
    EXPECT_EQ(a.room, b.room) << where;
    EXPECT_EQ(a.score, b.score) << where;
    // scoreimp is a double, so the comparison allows the last-bit rounding EXPECT_DOUBLE_EQ
    // permits.
    EXPECT_DOUBLE_EQ(a.scoreimp, b.scoreimp) << where;
    EXPECT_EQ(a.lead, b.lead) << where;
    // North through West are taken as consecutive values that index HandRecords.
    for (int seat = North; seat <= West; ++seat) {
        const THandData& x = a.HandRecords[static_cast<std::size_t>(seat)];
        const THandData& y = b.HandRecords[static_cast<std::size_t>(seat)];
        EXPECT_EQ(x.s + "." + x.h + "." + x.d + "." + x.c, y.s + "." + y.h + "." + y.d + "." + y.c)
            << where;
        EXPECT_EQ(x.hcp, y.hcp) << where;
    }
}

class PbnRoundTrip : public test::DealFilesFixture {
protected:
    // Exports the project, then imports the file into a second project.
    std::vector<TBoardData> writtenAndReadBack() {
        EXPECT_TRUE(exportAs("pbn", nullptr, "trip.pbn"));
        const std::vector<TBoardData> original = storedBoards();
        // The copy project is made on the first call only; 0 means it does not exist yet, and
        // later calls reuse it.
        if (copyProject == 0) copyProject = test::NamedProject(*projects, "copy");
        boards->SetProject(copyProject);
        boards->LoadBoardList();
        // Emptied so boards read back by an earlier call do not stay among those returned now.
        boards->DeleteAllBoards();
        TImportResult result;
        EXPECT_TRUE(importFile(dir / "trip.pbn", &result));
        // The file the writer made must import without a single problem.
        EXPECT_THAT(result.Problems, IsEmpty());
        std::vector<TBoardData> copy = storedBoards();
        // Switching back to the first project lets the test import or compare there again after
        // this call.
        boards->SetProject(projectId);
        boards->LoadBoardList();
        return copy;
    }

    std::uint32_t copyProject = 0;
};

TEST_F(PbnRoundTrip, ImportedSampleFilesSurviveWritingAndReading) {
    for (const char* file : {"inherited-tags.pbn", "pbn21-notes-tables.pbn", "tournament-teams.pbn",
                             "dd-tags.pbn", "comments.pbn"}) {
        // The main project is cleared for each sample, so `original` holds only that file's
        // boards; boards are compared by position, which needs their order to survive.
        boards->DeleteAllBoards();
        ASSERT_TRUE(importFile(test::DataDir() / "pbn" / file)) << file;
        const std::vector<TBoardData> original = storedBoards();
        const std::vector<TBoardData> copy = writtenAndReadBack();
        ASSERT_THAT(copy, SizeIs(original.size())) << file;
        for (std::size_t i = 0; i < copy.size(); ++i)
            expectSameBoard(original[i], copy[i],
                            std::string(file) + " board " + std::to_string(i));
    }
}

TEST_F(PbnRoundTrip, AwkwardTextsAndResultsSurvive) {
    // These boards carry quotes, backslashes and braces inside a value, UTF-8 text and unknown
    // date parts. They also hold note marks in the auction, a missing hand, a missing result and a
    // play that stops after one trick, and all of it goes through the writer and back.
    ASSERT_TRUE(importText(
        "[Event \"The \\\"Open\\\", \\\\ Pairs; {not a comment}\"]\n[Site \"Caf\xC3\xA9 #1\"]\n"
        "[Date \"2021.??.??\"]\n[North \"O'Neil, Jr.\"]\n"
        "[Board \"3\"]\n[Dealer \"S\"]\n[Vulnerable \"EW\"]\n"
        "[Deal \"S:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765\"]\n"
        "[Declarer \"W\"]\n[Contract \"4HX\"]\n[Room \"Closed\"]\n[ScoreIMP \"NS 3.5\"]\n"
        "[Lead \"SA\"]\n"
        "[Auction \"S\"]\n1H =1= X 2H! 3D\nPass 4H =2= X AP\n[Note \"1:five, \\\"or more\\\"\"]\n"
        "[Note \"2:to play\"]\n\n"
        // No result: the score stays unknown.
        "[Board \"4\"]\n[Dealer \"W\"]\n[Deal \"N:AKQJ.T98.765.432 - 765.432.AKQJ.T98 "
        "432.AKQJ.T98.765\"]\n[Declarer \"N\"]\n[Contract \"3NT\"]\n\n"
        // Ten down exactly: the result 0 is a result.
        "[Board \"5\"]\n[Dealer \"N\"]\n[Deal \"N:AKQJ.T98.765.432 T98.765.432.AKQJ "
        "765.432.AKQJ.T98 432.AKQJ.T98.765\"]\n[Declarer \"E\"]\n[Contract \"4S\"]\n"
        "[Result \"0\"]\n[Play \"S\"]\nSA S2 - -\n*\n"));
    const std::vector<TBoardData> original = storedBoards();
    ASSERT_THAT(original, SizeIs(3));
    EXPECT_EQ(original[1].score, "");
    // Board 5 has East declaring 4S and taking no tricks: ten undertricks at 50 each give NS 500.
    EXPECT_EQ(original[2].score, "NS 500");
    const std::vector<TBoardData> copy = writtenAndReadBack();
    ASSERT_THAT(copy, SizeIs(3));
    for (std::size_t i = 0; i < copy.size(); ++i)
        expectSameBoard(original[i], copy[i], "board " + std::to_string(i));
}

} // namespace
} // namespace rq
