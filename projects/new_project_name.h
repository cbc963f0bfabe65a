#pragma once
// What a new project name must be: free of the illegal characters
// (project_name.h), not empty, and not the name of another project unless the
// user agrees to replace that project.

#include <string>
#include <string_view>

namespace rq {

class TDBProject;
class UserPort;

struct TNewProjectName {
    bool Accepted = false;
    // The cleaned name, to be shown in place of what was typed.
    std::string Name;
    // Why the name was refused; empty when accepted.
    std::string ErrorText;
};

// The checks of a typed project name, in order: illegal characters are
// removed (with a message), an empty name and the unnamed project's name are
// refused, and the name of an existing project asks whether to overwrite it.
// Yes accepts the name: nothing is deleted here, as the command that asked
// for the name may still be called off; the save under the name deletes the
// other project. No refuses the name.
TNewProjectName AcceptProjectName(std::string_view typed, TDBProject& projects, UserPort& port);

} // namespace rq
