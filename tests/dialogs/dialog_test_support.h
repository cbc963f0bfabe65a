#pragma once
// A database with named projects for the dialogs' tests, and finding a
// dialog's controls by their object names.

#include "storage/db_project.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_statement.h"
#include "storage/storage_test_support.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace rq::test {

class ProjectsFixture : public ::testing::Test {
protected:
    // A project of that name, last used at `lastUsed` (now when empty), with
    // `boards` boards.
    std::uint32_t project(const std::string& name, const std::string& lastUsed = "",
                          int boards = 0) {
        projects.Insert();
        const std::uint32_t id = projects.GetProjectId();
        SqliteStatement rename(*db, "update project set projectname = ?1, "
                                    "lastused = coalesce(nullif(?2, ''), lastused) "
                                    "where projectid = ?3");
        rename.bindText(1, name);
        rename.bindText(2, lastUsed);
        rename.bindInt(3, id);
        rename.run();
        db->commit();
        if (boards > 0) InsertBoards(*db, id, boards);
        return id;
    }

    template <typename Widget> static Widget* child(QWidget& parent, const char* name) {
        auto* widget = parent.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    TempDir dir;
    std::unique_ptr<SqliteConnection> db = NewDatabase(dir / "dialogs.db3");
    TDBProject projects{*db};
    FakeUserPort port;
};

} // namespace rq::test
