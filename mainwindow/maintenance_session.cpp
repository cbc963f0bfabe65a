#include "mainwindow/maintenance_session.h"

#include "engine/user_port.h"
#include "mainwindow/app_context.h"
#include "resources/format_text.h"
#include "resources/texts.h"

#include <string>

namespace rq {
namespace {

// Gives a flag its value back when the scope ends.
class TRestoredFlag {
public:
    TRestoredFlag(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
    ~TRestoredFlag() { flag_ = saved_; }
    TRestoredFlag(const TRestoredFlag&) = delete;
    TRestoredFlag& operator=(const TRestoredFlag&) = delete;

private:
    bool& flag_;
    bool saved_;
};

} // namespace

void SettleProjectForMaintenance(TAppContext& context, const TEnsureProjectName& EnsureProjectName,
                                 bool replaced) {
    TProjectIO io = context.ProjectIO();
    const bool save = CheckProject(context, true, EnsureProjectName, replaced);
    if (StoreResult touched = TouchProject(io, *context.Storage.DBProject, !save); !touched)
        context.Port.ShowMessage(touched.message);
    // A project saved here and left open (the dialog cancelled) must not go
    // back to the boards it had before the save when it is left unsaved.
    if (save) BackupProjectBoards(io);
    ClearGeneratedBoards(io);
}

StoreResult ConnectAfterMaintenance(TAppContext& context, const std::filesystem::path& file) {
    if (std::string refusal; !context.Storage.OpenDatabase(file, &refusal))
        return StoreResult::Refused(
            refusal.empty() ? FormatText(Tx(TextId::sb_dbinuse), {file.string()}) : refusal);
    TDBProject& project = *context.Storage.DBProject;
    if (project.LastUsedId() == 0) project.Insert();
    TRestoredFlag keepBoards(context.Options.SaveSampleDeals, true);
    return LoadTheProject(context, std::to_string(project.LastUsedId()));
}

} // namespace rq
