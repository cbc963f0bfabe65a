/*
 * Checks the window caption that SelfCaption builds from a TCaptionFacts record, plus two program
 * facts: the platform text and the build date. The facts helper fills in the version, the database
 * file, the project name and whether the project is stored, and leaves the tester and test flags
 * at their defaults for each test to turn on or off. The expected strings show how the caption
 * grows: the bare program name, the version for testers, prefixes for test mode and brute force,
 * and " ~ "-separated parts for a database other than the application's and for the project.
 */
#include "mainwindow/program_facts.h"
#include "mainwindow/self_caption.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

// Stored defaults to true, so only the cases that pass false get the "(not saved)" mark.
TCaptionFacts facts(std::string database, std::string project, bool stored = true) {
    TCaptionFacts f;
    f.ProgramVersion = ProgramVersion;
    f.DatabaseFileName = std::move(database);
    f.ProjectName = std::move(project);
    f.ProjectStored = stored;
    return f;
}

TEST(SelfCaption, PlainForAUserOnTheApplicationDatabase) {
    EXPECT_EQ(SelfCaption(facts("quillon.db3", "no_name")), "Rodizi Quillon");
}

TEST(SelfCaption, TesterSeesVersionTestModeAndBruteForce) {
    TCaptionFacts f = facts("quillon.db3", "no_name");
    f.TesterMode = true;
    EXPECT_EQ(SelfCaption(f), "Rodizi Quillon 5.13.b");
    f.TestMode = true;
    f.UseShapeOptimization = false;
    // With test mode on and shape optimization off, both prefixes come before the name, test mode
    // first.
    EXPECT_EQ(SelfCaption(f), "TESTMODE -  Brute force - Rodizi Quillon 5.13.b");
    f.TestMode = false;
    // With test mode off, only the brute-force prefix is left, and it keeps its leading space.
    EXPECT_EQ(SelfCaption(f), " Brute force - Rodizi Quillon 5.13.b");
}

TEST(SelfCaption, OtherDatabaseAndProjectNotStored) {
    EXPECT_EQ(SelfCaption(facts("x.db3", "club", false)),
              "Rodizi Quillon  ~  x.db3  ~  club (not saved)");
    // On the application database the database part is dropped and only the project follows the
    // name.
    EXPECT_EQ(SelfCaption(facts("quillon.db3", "club")), "Rodizi Quillon  ~  club");
}

// No project open (none of the database could be opened): no name, and
// nothing said about one not stored.
TEST(SelfCaption, WithoutAnOpenProjectNamesNone) {
    EXPECT_EQ(SelfCaption(facts("x.db3", "", false)), "Rodizi Quillon  ~  x.db3");
}

TEST(ProgramFacts, PlatformTextNamesThisSystem) {
    const std::string platform = PlatformText();
    // rfind from position 0 only looks at the start, so it returns 0 only when the text begins
    // with Linux.
    EXPECT_EQ(platform.rfind("Linux", 0), 0u) << platform;
    EXPECT_EQ(platform.find("Win"), std::string::npos);
}

TEST(ProgramFacts, TheBuildDateIsAValidDayNotAfterToday) {
    const std::chrono::year_month_day built = BuildDate();
    EXPECT_TRUE(built.ok());
    EXPECT_GE(built.year(), std::chrono::year(2024));
    // Flooring now to whole days makes it comparable with sys_days, so a build made today passes.
    EXPECT_LE(std::chrono::sys_days(built),
              std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
}

} // namespace
} // namespace rq
