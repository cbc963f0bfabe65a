// The rows a test-mode run stores, compared with a checked-in dump: any change
// to what the run writes (a value, its type, the order of the rows, a setting)
// shows here. Set RQ_WRITE_GOLDEN=1 to write the dump anew after an intended
// change.

#include "analysis/deal_run_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace rq {
namespace {

using test::DealRunFixture;
using test::DefinePatterns;
using test::Line;
namespace pf = PatternField;

// Every row of `table` in rowid order, one line each: each column as its
// storage type and value, reals exactly (hexadecimal).
std::string dumpTable(SqliteConnection& connection, const std::string& table) {
    const std::vector<std::string> columns = test::ColumnNames(connection, table);
    std::string sql = "select ";
    for (const std::string& column : columns)
        sql += "typeof(" + column + "),quote(" + column + ")," + column + ",";
    sql.back() = ' ';
    SqliteStatement select(connection, sql + "from " + table + " order by rowid");
    std::string dump;
    while (select.step()) {
        dump += table + ":";
        for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
            const std::string type = select.columnText(3 * i);
            std::string value = select.columnText(3 * i + 1);
            if (type == "real") {
                char exact[64];
                std::snprintf(exact, sizeof exact, "%a", select.columnDouble(3 * i + 2));
                value = exact;
            }
            dump += " " + type + ":" + value;
        }
        dump += "\n";
    }
    return dump;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using DealRunRows = DealRunFixture;

TEST_F(DealRunRows, TestModeRunStoresTheCheckedInRows) {
    const int first = pf::FirstIncludedShape;
    DefinePatterns(engine.DefinedSeats[North],
                   {Line({{pf::HCP, "15-17"},
                          {first, "433"},
                          {first + 1, "443"},
                          {first + 2, "533"},
                          {pf::LastIncludedShape, std::to_string(first + 2)}}),
                    Line({{pf::Length(spade), "5+"}, {pf::HCP, "11-14"}, {pf::TrumpForTP, "3"}})});
    DefinePatterns(engine.DefinedSeats[South],
                   {Line({{pf::Length(heart), "5+"}, {pf::TrumpForTP, "2"}}), EmptyPatternLine()});
    // Noon UTC: the same calendar day in nearly every time zone.
    now = std::chrono::system_clock::time_point(std::chrono::seconds(1715947200));

    TDealRun run(context);
    ASSERT_EQ(prepared(run).Execute(40).End, TDealRunEnd::Completed);

    SqliteConnection other(db->DatabaseName());
    std::string dump;
    for (const char* table : {"boardplayed", "board", "biddingdecision", "genericData"})
        dump += dumpTable(other, table);
    const std::filesystem::path golden = test::DataDir() / "deal_run_rows.txt";
    if (std::getenv("RQ_WRITE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << dump;
    EXPECT_EQ(dump, readFile(golden));
}

} // namespace
} // namespace rq
