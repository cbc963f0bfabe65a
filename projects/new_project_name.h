#pragma once
// What a new project name must be: free of the illegal characters
// (project_name.h), not empty, and not the name of another project unless the
// user agrees to replace that project.

#include <cstdint>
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
// Yes deletes that project with its boards and settings, except when it is
// the open project (`openProjectId`), which its caller saves under the name;
// No refuses the name and leaves the project alone.
TNewProjectName AcceptProjectName(std::string_view typed, TDBProject& projects,
                                  std::uint32_t openProjectId, UserPort& port);

} // namespace rq
