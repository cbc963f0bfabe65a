#pragma once
// A database in a temporary folder with the project stores, the program's
// project state and seats, and the project IO over them.

#include "projects/project_io.h"
#include "settings/program_options.h"
#include "storage/db_adjustments.h"
#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/project_state.h"
#include "storage/sqlite_connection.h"
#include "storage/storage_test_support.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace rq::test {

class ProjectIOFixture : public ::testing::Test {
protected:
    // A count from a query that returns one number, committed.
    long long count(const std::string& sql) {
        const long long n = CountOf(*db, sql);
        db->commit();
        return n;
    }

    TempDir dir;
    std::unique_ptr<SqliteConnection> db = NewDatabase(dir / "projects.db3");
    TDBProject DBProject{*db};
    TDBAdjustments adjustments{*db};
    TProjectBoards boards{*db};
    TProjectState state;
    TSeatArray seats = MakeSeatArray();
    TProgramOptions options;
    TProjectIO io{state, seats, adjustments, boards, options};
};

} // namespace rq::test
