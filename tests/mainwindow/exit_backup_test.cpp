#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_file_names.h"
#include "storage/day_number.h"
#include "support/file_permissions_enforced.h"
#include "window_fixture.h"

#include <algorithm>
#include <chrono>

namespace rq {
namespace {

namespace fs = std::filesystem;

class ExitBackup : public test::WindowFixture {
protected:
    fs::path databases() const { return dir / "Documents" / "Rodizi Quillon" / "databases"; }
    std::vector<fs::path> backups() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(databases()))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }
};

// The backup folder turned read-only while the program ran, and a backup is
// due: the window's exit tells one message that names the folder and the
// cause, and the older backup is kept.
TEST_F(ExitBackup, ABackupFolderThatIsReadOnlyIsToldAtTheExit) {
    start();
    const std::chrono::sys_days made = LocalToday() - std::chrono::days{10};
    context().Today = [made] { return made; };
    window->close();
    window->FormDestroy();
    window.reset();
    const fs::path older = databases() / AutomaticBackupFileName(made);

    start();
    ASSERT_TRUE(port.messages.empty()) << port.messages.front();
    fs::permissions(databases(), fs::perms::owner_write, fs::perm_options::remove);
    {
        test::FilePermissionsEnforced asAnyUser;
        window->close();
        window->FormDestroy();
    }
    fs::permissions(databases(), fs::perms::owner_write, fs::perm_options::add);
    const std::string cause = FormatText(Tx(TextId::sb_dbreadonly), {databases().string()});
    EXPECT_EQ(port.messages, std::vector<std::string>{FormatText(Tx(TextId::sb_autobackupfailed),
                                                                 {databases().string(), cause})});
    EXPECT_EQ(backups(), std::vector<fs::path>{older});
}

} // namespace
} // namespace rq
