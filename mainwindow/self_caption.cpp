/*
 * Puts together the main window's caption from TCaptionFacts, step by step: program name, tester
 * details, the database when it is not the application's own, then the project.
 */
#include "mainwindow/self_caption.h"

#include "resources/texts.h"
#include "storage/scratch_name.h"

namespace rq {

std::string SelfCaption(const TCaptionFacts& facts) {
    std::string caption = "Rodizi Quillon";
    if (facts.TesterMode) {
        // In tester mode the plain name is replaced, not extended: the optional prefixes come
        // first, then the name followed by the version.
        caption = facts.TestMode ? "TESTMODE - " : "";
        if (!facts.UseShapeOptimization) caption += " Brute force - ";
        caption += "Rodizi Quillon ";
        caption += facts.ProgramVersion;
    }
    // Only the exact file name "quillon.db3" counts as the application's own database.
    if (facts.DatabaseFileName != "quillon.db3") caption += "  ~  " + facts.DatabaseFileName;
    // No name: the unnamed project, or none open.
    if (!facts.ProjectName.empty() && facts.ProjectName != no_name) {
        caption += "  ~  " + facts.ProjectName;
        if (!facts.ProjectStored) caption += " (" + Tx(TextId::sb_notsaved) + ")";
    }
    return caption;
}

} // namespace rq
