#pragma once
// A database with named projects for the dialogs' tests, and finding a
// dialog's controls by their object names.

#include "storage/db_project.h"
#include "storage/sqlite_connection.h"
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
        return NamedProject(projects, name, lastUsed, boards);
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
