#include "projects/database_backups.h"

#include "engine/user_port.h"
#include "projects/backup_schedule.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "settings/program_options.h"
#include "storage/database_factory.h"
#include "storage/database_file_names.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace rq {

namespace fs = std::filesystem;

TDatabaseBackups::TDatabaseBackups(UserPort& port, TProgramOptions& options, fs::path appFolder,
                                   fs::path databasesFolder, TTodayFunction today)
    : port_(port), options_(options), appFolder_(std::move(appFolder)),
      databasesFolder_(std::move(databasesFolder)), today_(std::move(today)) {}

void TDatabaseBackups::BackupApplicationDBs(SqliteConnection& connected) {
    if (!IsInFolder(connected.DatabaseName(), appFolder_)) return;

    const std::vector<fs::path> list = GetDatabaseList(AutomaticBackupMask);
    bool due = options_.AutomaticBackups;
    if (due && !list.empty()) due = CheckBackupDate(list.back().filename());
    // The copy goes through a temporary file: a failed one leaves no file that
    // the rotation below could count in place of an older good backup.
    if (due)
        TDatabaseFactory::BackupDatabase(connected,
                                         databasesFolder_ / AutomaticBackupFileName(today_()));
    CleanBackups();
}

std::vector<fs::path> TDatabaseBackups::GetDatabaseList(std::string_view mask) {
    std::vector<fs::path> list;
    std::error_code ec;
    for (fs::directory_iterator entry(databasesFolder_, ec), end; !ec && entry != end;
         entry.increment(ec)) {
        std::error_code typeError;
        if (!entry->is_regular_file(typeError)) continue;
        const std::string name = entry->path().filename().string();
        if (!MatchesFileMask(name, mask)) continue;
        if (name.find("deals.db3") != std::string::npos) {
            std::error_code removeError;
            fs::remove(entry->path(), removeError);
            continue;
        }
        list.push_back(entry->path());
    }
    const auto lower = [](const fs::path& path) {
        std::string text = path.filename().string();
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    std::sort(list.begin(), list.end(),
              [&](const fs::path& a, const fs::path& b) { return lower(a) < lower(b); });
    return list;
}

void TDatabaseBackups::CleanBackups() {
    const std::vector<fs::path> list = GetDatabaseList(AutomaticBackupMask);
    if (options_.BackupRotate < 1) options_.BackupRotate = 1;
    const auto keep = static_cast<std::size_t>(options_.BackupRotate);
    if (list.size() <= keep) return;
    for (std::size_t i = 0; i < list.size() - keep; ++i) {
        std::error_code ec;
        fs::remove(list[i], ec);
        fs::remove(DealsTwinName(list[i]), ec);
    }
}

bool TDatabaseBackups::CheckBackupDate(const fs::path& fileName) {
    std::string text;
    const auto day = BackupDayFromFileName(fileName.filename().string(), &text);
    if (!day) {
        port_.ShowMessage(FormatText(Tx(TextId::sb_invalidinteger), {text}));
        return false;
    }
    return BackupDueAfter(*day, today_(), options_.BackupFrequency);
}

} // namespace rq
