#pragma once
// Boards of one project with trick tables the test chooses, for the Bidding
// Decisions statistics.

#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/sqlite_statement.h"
#include "storage/storage_test_support.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace rq::test {

// A double-dummy table text: every entry `fill` tricks but the (seat,
// strain, tricks) entries given.
inline std::string TableText(int fill, const std::vector<std::tuple<int, int, int>>& entries = {}) {
    auto digit = [](int tricks) {
        return static_cast<char>(tricks < 10 ? '0' + tricks : 'A' + tricks - 10);
    };
    std::string text(20, digit(fill));
    for (const auto& [seat, strain, tricks] : entries)
        text[static_cast<std::size_t>(seat * 5 + strain)] = digit(tricks);
    return text;
}

// North AKQJ.T98.765.432 (10 HCP, 4-3-3-3), South 765.432.AKQJ.T98.
inline const std::string kSampleDeal =
    "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";

class DecisionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        db = NewDatabase(dir / "decisions.db3");
        boards = std::make_unique<TProjectBoards>(*db);
        dbProject = std::make_unique<TDBProject>(*db);
    }

    // Boards 1..n of project 1, each solved with its table, par score `par`,
    // no vulnerability; a board of project 2 beside them.
    void makeBoards(const std::vector<std::string>& tables, int par = 0) {
        const int n = static_cast<int>(tables.size());
        InsertBoards(*db, 1, n);
        InsertBoards(*db, 2, 1);
        SqliteStatement update(*db, "update board set optimumresulttable = ?1, optimumscore = ?2,"
                                    " optimumresult = '4S N', deal = ?3, vulnerability = 'None', "
                                    "hasddscores = 1, patno = '1~0~1~0', pattrump = 'N~~N~' "
                                    "where projectid = 1 and sequenceid = ?4");
        for (int i = 0; i < n; ++i) {
            update.bindText(1, tables[static_cast<std::size_t>(i)]);
            update.bindText(2, (par >= 0 ? "+" : "") + std::to_string(par));
            update.bindText(3, kSampleDeal);
            update.bindInt(4, i + 1);
            update.run();
        }
        db->execute("update boardplayed set scoring = 'IMP', contract = '', declarer = '', "
                    "auction = '', play = '', lead = '', score = ''");
        db->commit();
        boards->SetProject(1);
        boards->LoadBoardList();
    }

    // One column of the project's biddingdecision (boardplayed) rows, by sequence.
    std::vector<double> decisionColumn(const std::string& column) {
        return projectColumn<double>("biddingdecision", column);
    }
    std::vector<std::string> playedColumn(const std::string& column) {
        return projectColumn<std::string>("boardplayed", column);
    }
    template <typename T>
    std::vector<T> projectColumn(const std::string& table, const std::string& column) {
        std::vector<T> values;
        SqliteStatement select(*db, "select " + column + " from " + table +
                                        " where projectid = 1 order by sequenceid");
        while (select.step()) {
            if constexpr (std::is_same_v<T, double>)
                values.push_back(select.columnDouble(0));
            else
                values.push_back(select.columnText(0));
        }
        db->commit();
        return values;
    }

    TempDir dir;
    std::unique_ptr<SqliteConnection> db;
    std::unique_ptr<TProjectBoards> boards;
    std::unique_ptr<TDBProject> dbProject;
};

} // namespace rq::test
