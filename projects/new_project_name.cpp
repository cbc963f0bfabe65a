#include "projects/new_project_name.h"

#include "engine/user_port.h"
#include "projects/project_name.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/db_project.h"
#include "storage/scratch_name.h"

namespace rq {

TNewProjectName AcceptProjectName(std::string_view typed, TDBProject& projects, UserPort& port) {
    TNewProjectName result;
    result.Name = CleanupName(typed);
    if (result.Name.size() < typed.size())
        port.ShowMessage(FormatText(Tx(TextId::sb_invalidcharacters), {IllegalNameCharacters}));
    if (result.Name.empty()) {
        result.ErrorText = Tx(TextId::sb_empty);
        return result;
    }
    // The unnamed project is replaced whenever a new one is made.
    if (result.Name == no_name) {
        result.ErrorText = Tx(TextId::sb_chooseanothername) + " " + std::string(no_name);
        return result;
    }
    if (projects.FindByName(result.Name) != 0 && !port.AskYesNo(Tx(TextId::sb_projectoverwrite))) {
        result.ErrorText = Tx(TextId::sb_exists);
        return result;
    }
    result.Accepted = true;
    return result;
}

} // namespace rq
