/*
 * Gives window-less start and exit tests a TAppContext built on a fake user port, with the program
 * folders and the options file laid under a temporary directory before each test body runs.
 * Helpers act on the context's storage: one adds a named project and commits, another adds boards
 * and commits, and another reads a single number from a query. Two more read and write files as
 * raw bytes. Members are built in declaration order (dir, port, context), so the context is made
 * after the port it is given and destroyed before the temporary folders are.
 */
#pragma once
// A program context on folders of its own, for the start and exit steps run
// without a window.

#include "engine/file_utilities.h"
#include "mainwindow/app_context.h"
#include "settings/options_file.h"
#include "storage/db_board_played.h"
#include "storage/db_project.h"
#include "storage/sqlite_statement.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace rq::test {

class AppFixture : public ::testing::Test {
protected:
    // Runs in the constructor body, after all members are initialized, so context already exists
    // here.
    AppFixture() { makeFolders(); }

    // The data, documents and configuration folders under dir, as the window
    // makes them.
    void makeFolders() {
        std::string error;
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a constructor; a
        // failure is recorded with the error text, and the test still runs.
        EXPECT_TRUE(MakeProgramFolders(context->Engine, dir / "data", dir / "docs", error))
            << error;
        EXPECT_TRUE(PlaceOptionsFile(context->Engine, dir / "config"));
    }

    std::filesystem::path appFolder() const { return context->Engine.AppFolder; }

    // Appends `count` boards to a project, committed.
    void insertBoards(std::uint32_t projectId, int count, int firstSequence = 1) {
        SqliteConnection& connection = *context->Storage.DBConnection;
        TDBBoardPlayed store(connection, projectId);
        // The store is told not to use its own transaction, so the single commit after the loop
        // ends all the inserts together.
        store.SetOwnTransaction(false);
        for (int n = 0; n < count; ++n) {
            TBoardData board;
            board.projectid = projectId;
            // Sequence numbers run upward from firstSequence: firstSequence 5 with count 3 gives
            // 5, 6 and 7.
            board.sequenceid = firstSequence + n;
            board.deal = "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";
            store.Insert(board);
        }
        connection.commit();
    }

    // A new project named `name`, committed; the project store then holds it.
    std::uint32_t namedProject(const std::string& name) {
        TDBProject& project = *context->Storage.DBProject;
        project.Insert();
        // The id is read back from the store right after Insert, so the rename below updates the
        // row just added.
        const std::uint32_t id = project.GetProjectId();
        SqliteStatement rename(*context->Storage.DBConnection,
                               "update project set projectname = ?1 where projectid = ?2");
        rename.bindText(1, name);
        rename.bindInt(2, id);
        rename.run();
        context->Storage.DBConnection->commit();
        return id;
    }

    // Returns the first column of the first row that the query steps to, then commits the
    // connection as the other helpers do.
    long long count(const std::string& sql) {
        SqliteStatement query(*context->Storage.DBConnection, sql);
        query.step();
        const long long n = query.columnInt64(0);
        context->Storage.DBConnection->commit();
        return n;
    }

    static std::string readFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writeFile(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    TempDir dir;
    FakeUserPort port;
    std::unique_ptr<TAppContext> context = std::make_unique<TAppContext>(port);
};

} // namespace rq::test
