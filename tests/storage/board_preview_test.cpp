#include "storage/board_preview.h"
#include "storage/db_project.h"
#include "storage/storage_test_support.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace rq {
namespace {

using Texts = std::vector<std::string>;

TEST(PreviewColumns, TheTwoViewsAndWhatTheySort) {
    const auto all = PreviewAllColumns();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(PreviewAllColumnCount));
    EXPECT_EQ(all[0].FixedTitle, "Seq.");
    EXPECT_TRUE(all[0].SortName.empty());
    EXPECT_EQ(all[1].SortName, "sequenceid");
    EXPECT_EQ(all[2].Name, "ns");
    EXPECT_EQ(all[2].SortName, "nss");
    EXPECT_EQ(all[5].Name, "nc");
    EXPECT_EQ(all[17].SortName, "wcs");

    const auto south = PreviewSeatColumns(2);
    ASSERT_EQ(south.size(), static_cast<std::size_t>(PreviewSeatColumnCount));
    Texts names;
    for (const auto& column : south)
        names.push_back(column.SortName);
    EXPECT_EQ(names, (Texts{"", "sequenceid", "sss", "shs", "sds", "scs", "shcp", "stp", "skr",
                            "sltc", "szar", "sshape", "ssortedshape", "", ""}));
    EXPECT_EQ(south[13].Name, "pattrump");
    EXPECT_EQ(south[14].Name, "patno");
}

TEST(PreviewColumns, OrderByLengthOnlyForHoldings) {
    const auto west = PreviewSeatColumns(3);
    EXPECT_EQ(PreviewOrderBy(west[2], true, true), "Length(wss) Asc,wss Asc");
    EXPECT_EQ(PreviewOrderBy(west[2], false, false), "wss Desc");
    EXPECT_EQ(PreviewOrderBy(west[8], false, true), "wkr Desc");
}

TEST(PreviewSorting, ASecondClickReversesAndUnsortedColumnsChangeNothing) {
    const auto all = PreviewAllColumns();
    const auto north = PreviewSeatColumns(0);
    TPreviewSort sort;
    EXPECT_EQ(sort.OrderBy(), "sequenceid Asc");
    EXPECT_TRUE(sort.HeaderClick(all, 2, true));
    EXPECT_EQ(sort.OrderBy(), "Length(nss) Asc,nss Asc");
    EXPECT_TRUE(sort.ShownAscending());
    EXPECT_TRUE(sort.HeaderClick(all, 2, true));
    EXPECT_EQ(sort.OrderBy(), "Length(nss) Desc,nss Desc");
    EXPECT_FALSE(sort.ShownAscending());
    // The other suit order keeps the direction.
    EXPECT_TRUE(sort.SortAgain(all, false));
    EXPECT_EQ(sort.OrderBy(), "nss Desc");

    EXPECT_FALSE(sort.HeaderClick(all, 0, true));
    EXPECT_FALSE(sort.HeaderClick(north, 13, true));
    // One past the seat view's last column, then further out.
    EXPECT_FALSE(sort.HeaderClick(north, static_cast<int>(north.size()), true));
    EXPECT_FALSE(sort.HeaderClick(north, 16, true));
    EXPECT_EQ(sort.OrderBy(), "nss Desc");
    EXPECT_EQ(sort.SortColumn, 2);

    // A column of the All view remembered from an earlier showing does not
    // sort the seat view: the order stays the default, a valid one.
    TPreviewSort reopened;
    reopened.SortColumn = 16;
    EXPECT_FALSE(reopened.HeaderClick(north, reopened.SortColumn, true));
    EXPECT_EQ(reopened.OrderBy(), PreviewDefaultOrder);
}

class BoardPreview : public ::testing::Test {
protected:
    void SetUp() override {
        project = test::NamedProject(projects, "preview", "", kBoards);
        test::NamedProject(projects, "other", "", 3);
        // Values that sort differently from the sequence, with ties.
        db->execute("update board set nhcp = (sequenceid * 7) % 23, "
                    "ns = substr('QJ98765432', 1 + sequenceid % 3, 1 + sequenceid % 4), "
                    "nkr = sequenceid / 4.0, pattrump = 'S~!h~N~' || sequenceid");
        db->execute("update board set nss = ns");
        db->commit();
    }
    // The rows' values of column `column` in the preview's order.
    Texts read(TBoardPreview& preview, int column) {
        Texts values;
        for (int r = 1; r <= preview.Count(); ++r)
            values.push_back(preview.Row(r).at(static_cast<std::size_t>(column)));
        return values;
    }

    static constexpr int kBoards = 450; // more than two pages
    test::TempDir dir;
    std::unique_ptr<SqliteConnection> db = test::NewDatabase(dir / "preview.db3");
    TDBProject projects{*db};
    std::uint32_t project = 0;
};

TEST_F(BoardPreview, PagesOfASortedViewFitTogether) {
    TBoardPreview preview(*db, project);
    EXPECT_EQ(preview.Count(), kBoards);
    const auto north = PreviewSeatColumns(0);
    preview.SetView(north, 1);
    TPreviewSort sort;
    sort.HeaderClick(north, 6, true); // HCP ascending
    sort.HeaderClick(north, 6, true); // and descending
    preview.SetOrder(sort.OrderBy());

    std::vector<std::tuple<int, int>> expected; // (-hcp, id)
    for (int id = 1; id <= kBoards; ++id)
        expected.emplace_back(-((id * 7) % 23), id);
    std::sort(expected.begin(), expected.end());
    const Texts ids = read(preview, 1);
    const Texts hcps = read(preview, 6);
    ASSERT_EQ(ids.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(ids[i], std::to_string(std::get<1>(expected[i]))) << i;
        ASSERT_EQ(hcps[i], std::to_string(-std::get<0>(expected[i]))) << i;
    }
    EXPECT_EQ(preview.Row(1)[0], "1");
    EXPECT_EQ(preview.Row(kBoards)[0], std::to_string(kBoards));
    EXPECT_TRUE(preview.Row(kBoards + 1).empty());
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(BoardPreview, ValuesAsShown) {
    TBoardPreview preview(*db, project);
    preview.SetView(PreviewSeatColumns(0), 1);
    const std::vector<std::string>& row = preview.Row(8); // sequence 8 in ID order
    EXPECT_EQ(row[1], "8");
    EXPECT_EQ(row[8], "2.00"); // K-R, always two decimals
    EXPECT_EQ(row[9], "7.50"); // LTC
    EXPECT_EQ(row[13], "!h");  // East's trump field for seat 1
    EXPECT_EQ(preview.LongestValue("sequenceid").size(), 3u);
}

TEST_F(BoardPreview, HoldingsByLengthThenCards) {
    TBoardPreview preview(*db, project);
    const auto all = PreviewAllColumns();
    preview.SetView(all, 0);
    TPreviewSort sort;
    sort.HeaderClick(all, 2, true);
    preview.SetOrder(sort.OrderBy());
    const Texts spades = read(preview, 2);
    EXPECT_TRUE(std::is_sorted(spades.begin(), spades.end(), [](const auto& a, const auto& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    }));
    EXPECT_EQ(spades.front().size(), 1u);
}

TEST_F(BoardPreview, AProjectWithoutBoardsHasNoRows) {
    TBoardPreview preview(*db, 999);
    preview.SetView(PreviewAllColumns(), 0);
    EXPECT_EQ(preview.Count(), 0);
    EXPECT_TRUE(preview.Row(1).empty());
    EXPECT_EQ(preview.LongestValue("ns"), "");
}

} // namespace
} // namespace rq
