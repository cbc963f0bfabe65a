// The Testing menu's commands on the project file of earlier versions.
#include "engine/user_port.h"
#include "projects/new_project_name.h"
#include "projects/old_project_file.h"
#include "projects/project_commands.h"
#include "projects/project_name.h"
#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/project_state.h"
#include "storage/scratch_name.h"

namespace rq {

bool TProjectCommands::OpenOldProjectFile(const std::filesystem::path& file, TContractBoxes& boxes,
                                          char listSeparator) {
    // The file is read before the project is left: one that cannot be
    // opened leaves the project as it is, its changes still to be saved.
    if (const TOldProjectResult readable = CheckOldProjectFile(file); !readable) {
        port_.ShowMessage(readable.message);
        return false;
    }
    const std::uint32_t openId = project_.GetProjectId();
    if (leaveProject() == TSaveChoice::CallOff) return false;
    ClearGeneratedBoards(io_);
    TOldProjectContext context{io_, project_, boxes, programVersion_, listSeparator};
    const TOldProjectResult imported = ImportOldProject(file, context);
    report({imported.ok, imported.message});
    if (!imported) {
        // Nothing was read: the project that was open comes back.
        openOrStartFresh(std::to_string(openId));
        return false;
    }
    io_.ProjectBoards.LoadBoardList();
    {
        TUpdatingGuard updating(io_.State);
        window_.ShowProject();
    }
    window_.ShowMainMode();
    UpdateScreen(1);
    return true;
}

bool TProjectCommands::SaveOldProjectFile(const std::filesystem::path& file, TContractBoxes& boxes,
                                          char listSeparator) {
    window_.StoreScreenSettings();
    std::string& current = io_.State.Settings.CurrentProjectName;
    const std::string oldName = current;
    bool cleaned = false;
    const std::string fileName = ProjectNameFromFile(file, cleaned);
    // The file names the project as it is going to be called.
    if (!fileName.empty() && fileName != no_name) current = fileName;
    TOldProjectContext context{io_, project_, boxes, programVersion_, listSeparator};
    const TOldProjectResult written = ExportOldProject(file, context);
    current = oldName;
    report({written.ok, written.message});
    if (!written) return false;

    // Only once the file is written may another project of that name go.
    const TNewProjectName name = AcceptProjectName(fileName, project_, port_);
    if (!name.Accepted) {
        if (!name.ErrorText.empty()) port_.ShowMessage(name.ErrorText);
        return true;
    }
    saveProjectAs(name.Name);
    return true;
}

} // namespace rq
