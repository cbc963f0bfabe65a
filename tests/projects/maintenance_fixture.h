#pragma once
// A program's storage around the maintenance logic: an application folder
// with its database, a databases folder, options and an open project.

#include "engine/engine_state.h"
#include "projects/database_maintenance.h"
#include "settings/program_options.h"
#include "storage/database_file_names.h"
#include "storage/project_state.h"
#include "storage/storage_state.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rq::test {

class MaintenanceFixture : public ::testing::Test {
protected:
    MaintenanceFixture();
    ~MaintenanceFixture() override;

    // Runs one action as the dialog does: show, set the file, OK, close.
    TDialogResult run(int action, const std::filesystem::path& file);

    // A project named `name` of `type` (applicationtype and pgmboardscreated)
    // with `boards` boards and one setting, committed.
    static std::uint32_t makeProject(SqliteConnection& connection, const std::string& name,
                                     int type, int boards);
    // A library item holding `lines`.
    static std::uint32_t makeLibraryItem(SqliteConnection& connection, const std::string& name,
                                         const std::vector<std::string>& lines);
    static long long count(SqliteConnection& connection, const std::string& sql);
    long long count(const std::string& sql) { return count(*storage.DBConnection, sql); }
    static std::vector<std::string> names(SqliteConnection& connection, const std::string& sql);
    // The pattern lines of a library item.
    static std::vector<std::string> itemLines(SqliteConnection& connection,
                                              const std::string& name);

    TempDir dir;
    FakeUserPort port;
    TEngineState engine;
    TProgramOptions options;
    TProjectState project;
    TStorageState storage{port};
    std::filesystem::path appDatabase;
    std::chrono::sys_days today = std::chrono::year{2025} / 1 / 1;
    TDatabaseMaintenance form{
        {port, storage, engine, options, project, [this] { return today; }, {}}};
};

} // namespace rq::test
