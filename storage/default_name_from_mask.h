#pragma once
// A stand-in for the program's file-name mask builder until the dialogs bring
// it: the items P (project name), O/O{...} (kind word) and D (yymmdd) of a
// mask, for the kind "db" whose default word is empty. Other items (version,
// uniqueness) are left out.

#include <chrono>
#include <string>
#include <string_view>

namespace rq {

std::string DefaultNameFromMask(std::string_view ProjectName, std::string_view Kind,
                                std::string_view Ext, std::string_view Mask,
                                std::chrono::sys_days today);

} // namespace rq
