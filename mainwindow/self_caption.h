#pragma once
// The main window's caption: the program, for testers its version and test
// state, the connected database when it is not the application's own, and the
// open project with a note when it is not stored yet.

#include <string>
#include <string_view>

namespace rq {

struct TCaptionFacts {
    bool TesterMode = false;
    bool TestMode = false;
    bool UseShapeOptimization = true;
    std::string_view ProgramVersion;
    // The connected database's file name without its folder.
    std::string DatabaseFileName;
    std::string ProjectName;
    // A project of that name exists in the database.
    bool ProjectStored = true;
};

std::string SelfCaption(const TCaptionFacts& facts);

} // namespace rq
