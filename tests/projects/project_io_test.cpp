/*
 * Tests the project IO routines that load and save a project's settings, seats and adjustments,
 * decide whether the open project changed, stamp a project as used, keep the recent-projects list,
 * and snapshot, restore and clear a project's boards. Each test sets up rows through the fixture's
 * database, calls one routine on the fixture's io, then reads the tables back with plain SQL.
 * Every helper commits after its read or write, so db->inTransaction() afterwards shows only what
 * the routine itself left open. A project is named and loaded before it is saved or touched, and a
 * board snapshot is taken before it is restored.
 */
#include "engine/comma_text.h"
#include "engine/pattern_line.h"
#include "projects/project_io_fixture.h"
#include "projects/recent_projects.h"
#include "projects/seat_pattern_set.h"
#include "resources/texts.h"
#include "storage/db_library.h"
#include "storage/sqlite_error.h"
#include "storage/sqlite_statement.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace rq {
namespace {

class ProjectIO : public test::ProjectIOFixture {
protected:
    std::string text(const std::string& sql) {
        SqliteStatement select(*db, sql);
        std::string value = select.step() ? select.columnText(0) : "<none>";
        select.reset();
        db->commit();
        return value;
    }
    void run(const std::string& sql) {
        db->execute(sql);
        db->commit();
    }
    std::uint32_t namedProject(const std::string& name) {
        return test::NamedProject(DBProject, name);
    }
    // Most tests start from an opened project; a failed load is recorded as a test failure, but
    // the test goes on.
    std::uint32_t openedProject(const std::string& name) {
        const std::uint32_t id = namedProject(name);
        EXPECT_TRUE(LoadProjectSettings(io, id, DBProject));
        return id;
    }
};

TEST_F(ProjectIO, LoadingAProjectFillsTheSettingsAndPointsTheBoardsAtIt) {
    const std::uint32_t id = namedProject("study");
    // Writes the stored columns straight into the row so that the load is tested apart from any
    // save; each value set here is checked below in Settings.
    run("update project set applicationtype = 0, pgmboardscreated = 5, vulnerability = 2, "
        "xifdown2 = -1, contractlead = '4SS', createsettings = '2;8;4;4' where projectid = " +
        std::to_string(id));
    // Cleared first so the final check shows that the load leaves Updating off when it returns.
    state.Updating = false;

    ASSERT_TRUE(LoadProjectSettings(io, id, DBProject));
    EXPECT_EQ(state.Settings.CurrentProjectName, "study");
    EXPECT_EQ(state.Settings.MainMode, 2); // boards edited or read: practice screen
    EXPECT_EQ(state.Settings.BoardsCreatedMode, 5);
    EXPECT_EQ(state.SavedBoardsCreatedMode, 5);
    EXPECT_EQ(state.Settings.VulnerabilityIndex, 2);
    EXPECT_TRUE(state.Settings.XIfDown2);
    EXPECT_EQ(state.Settings.Contracts[0], "4SS");
    EXPECT_EQ(state.Settings.Contracts[1], "1NS"); // the schema's default
    EXPECT_EQ(state.Settings.CreateSettings, "2;8;4;4");
    // After a load the board store points at the loaded project's id.
    EXPECT_EQ(boards.GetProjectId(), id);
    EXPECT_FALSE(state.Updating);
    EXPECT_FALSE(db->inTransaction());

    // No values of its own: the default set, counted as modified.
    EXPECT_EQ(adjustments.tpaname, "Rodizi Quillon default");
    EXPECT_EQ(adjustments.FieldsText, DefaultAdjustmentValues);
    EXPECT_TRUE(adjustments.IsModified());
}

TEST_F(ProjectIO, LoadingAMissingProjectIsRefusedAndUpdatingComesBack) {
    const std::uint32_t id = openedProject("here");
    state.Updating = false;
    // Asks for an id seven past the only project's, which has no row; the project opened before
    // stays current.
    const StoreResult result = LoadProjectSettings(io, id + 7, DBProject);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message, Tx(TextId::sb_projectdoesntexist));
    EXPECT_FALSE(state.Updating);
    EXPECT_EQ(DBProject.GetProjectId(), id);
    EXPECT_EQ(state.Settings.CurrentProjectName, "here");
}

// A NUL byte in a stored text once hung the program at every start.
TEST_F(ProjectIO, AStoredTextWithANulByteIsReadAndItsPlaceIsNamed) {
    const std::uint32_t id = namedProject("damaged");
    const std::string p = std::to_string(id);
    // Binds the value as a parameter so the embedded NUL is stored as part of the text; the s
    // suffix on the literals keeps the NUL inside the std::string length.
    const auto store = [&](const std::string& sql, const std::string& value) {
        SqliteStatement update(*db, sql);
        update.bindText(1, value);
        update.run();
        db->commit();
    };
    using namespace std::string_literals;
    // "3,2," is four characters, so the NUL is the fifth; the load still reads the fields around
    // it, and its message names the project, the adjustments and that position.
    store("update project set adjustmentfields = ?1 where projectid = " + p, "3,2,\0,5"s);
    StoreResult loaded = test::FinishesWithin(
        test::kWaitLimit, [&] { return LoadProjectSettings(io, id, DBProject); });
    EXPECT_TRUE(loaded);
    EXPECT_EQ(adjustments[1], 2);
    EXPECT_EQ(adjustments[3], 5);
    EXPECT_NE(loaded.message.find("\"damaged\""), std::string::npos) << loaded.message;
    EXPECT_NE(loaded.message.find(Tx(TextId::sb_textadjustments)), std::string::npos);
    EXPECT_NE(loaded.message.find("5"), std::string::npos) << "the position";

    // Empties the adjustments again so the second message can only come from the pattern; the
    // literal is split after \0 because "\012" would be read as a single octal escape.
    store("update project set adjustmentfields = ?1 where projectid = " + p, "");
    store("update pattern set patternstring = ?1 where patternsetid = (select patternsetid from "
          "patternset join player using (playerid) where player.projectid = " +
              p + " and seat = 'E')",
          "0,0,\0"s + "12-14"s);
    loaded = test::FinishesWithin(test::kWaitLimit,
                                  [&] { return LoadProjectSettings(io, id, DBProject); });
    EXPECT_TRUE(loaded);
    EXPECT_NE(loaded.message.find("pattern 1 of East"), std::string::npos) << loaded.message;
}

TEST_F(ProjectIO, SavedSettingsAndSeatsComeBackWhenLoaded) {
    const std::uint32_t id = openedProject("round trip");
    TProjectSettings& s = state.Settings;
    s.MainMode = 1;
    s.BoardsCreatedMode = 1;
    s.DecisionTabIndex = 3;
    s.AcceptDataType = 2;
    s.XIfDown2 = true;
    s.DealsToCreate = 777;
    s.GameTryType = 1;
    s.GameTrySuit = 3;
    s.WhoMadeAtLeast = 2;
    s.WhoMadeExactly = 1;
    s.TestMode = true;
    s.CreateSettings = "1;20;4;4";
    s.Contracts = {"3NS", "4HN", "5DE"};
    seats[North].UsePatterns = true;
    seats[North].PatternSetName = "strong NT";
    // Sets only the HCP field of an empty pattern line, so the saved line differs from an empty
    // one and the comparison below means something.
    TPatternFields line(EmptyPatternLine());
    line.Set(PatternField::HCP, "15-17");
    seats[North].PatternLines = {line.Text(), EmptyPatternLine()};
    seats[South].UsePatterns = false;
    seats[South].SuitCards = {"J", "Q", "-", "AK"}; // clubs..spades, a void written "-"
    // The new values are written into FieldsText, whose text is kept to compare with what the load
    // brings back.
    adjustments.SetFields("1,1,1");
    adjustments.GetFields(false);
    const TProjectSettings saved = s;
    const std::string savedAdjustments = adjustments.FieldsText;

    ASSERT_TRUE(SaveProjectSettings(io, DBProject));
    EXPECT_FALSE(db->inTransaction());

    // s is a reference to the state's Settings member, so after the state is replaced it reads the
    // reloaded values; wiping state and seats makes every value checked below come from the
    // database.
    state = TProjectState{};
    seats = MakeSeatArray();
    ASSERT_TRUE(LoadProjectSettings(io, id, DBProject));
    EXPECT_EQ(s.CurrentProjectName, saved.CurrentProjectName);
    EXPECT_EQ(s.MainMode, 1);
    EXPECT_EQ(s.DecisionTabIndex, 3);
    EXPECT_EQ(s.DealsToCreate, 777);
    EXPECT_EQ(s.WhoMadeAtLeast, 2);
    EXPECT_EQ(s.WhoMadeExactly, 1);
    EXPECT_TRUE(s.TestMode);
    EXPECT_EQ(s.Contracts, saved.Contracts);
    EXPECT_EQ(s.CreateSettings, saved.CreateSettings);
    EXPECT_EQ(seats[North].PatternSetName, "strong NT");
    EXPECT_EQ(seats[North].PatternLines,
              (std::vector<std::string>{line.Text(), EmptyPatternLine()}));
    EXPECT_FALSE(seats[South].UsePatterns);
    // The void written "-" comes back as an empty holding, and SavedSuitCards matches what was
    // loaded.
    EXPECT_EQ(seats[South].SuitCards, (std::array<std::string, 4>{"J", "Q", "", "AK"}));
    EXPECT_EQ(seats[South].SavedSuitCards, seats[South].SuitCards);
    EXPECT_EQ(adjustments.FieldsText, savedAdjustments);
    // Values that match the stored ones do not count as modified after a load.
    EXPECT_FALSE(adjustments.IsModified());
}

TEST_F(ProjectIO, PatternLinesOfAnOlderLayoutArePaddedOnLoading) {
    const std::uint32_t id = openedProject("old");
    std::vector<std::string> fields = SplitCommaText(EmptyPatternLine());
    fields.resize(78);
    // No where clause, so every stored pattern line is cut to 78 fields; the load must pad East's
    // single line back to 100.
    SqliteStatement shorten(*db, "update pattern set patternstring = ?1");
    shorten.bindText(1, JoinCommaText(fields));
    shorten.run();
    db->commit();
    ASSERT_TRUE(LoadProjectSettings(io, id, DBProject));
    ASSERT_EQ(seats[East].PatternLines.size(), 1u);
    EXPECT_EQ(SplitCommaText(seats[East].PatternLines[0]).size(), 100u);
}

TEST_F(ProjectIO, FixedCardsAreStoredOnlyWhenEveryCharacterIsACard) {
    struct Case {
        std::array<std::string, 4> holdings; // clubs..spades
        std::string cards, spade, heart, diamond, club;
        bool reported;
    };
    // Holdings run clubs to spades and cards joins spades down to clubs with dots, so
    // {"x2","T9","-","AKQ"} becomes "AKQ..T9.x2". Any character that is not a card ("k", "D")
    // makes the seat reported, and nothing is stored for it.
    const std::vector<Case> cases = {
        {{"", "", "", ""}, "", "", "", "", "", false},
        {{"", "", "", "AK"}, "AK...", "AK", "", "", "", false},
        {{"x2", "T9", "-", "AKQ"}, "AKQ..T9.x2", "AKQ", "", "T9", "x2", false},
        {{"", "", "", "Ak"}, "", "", "", "", "", true},
        {{"", "D", "", "A"}, "", "", "", "", "", true},
    };
    // The same library item is reloaded and saved in every case, so the hand row read below is
    // rewritten each time.
    TDBLibrary item(*db);
    item.Insert(false);
    for (const Case& c : cases) {
        TSeat seat(South);
        seat.SuitCards = c.holdings;
        item.Load(item.libraryid);
        const StoreResult result = SeatToPatternSet(seat, item.PatternSet);
        item.Save();
        // !result is true when the conversion failed; a failure must name the seat and the
        // offending spade holding.
        EXPECT_EQ(!result, c.reported) << c.holdings[3];
        if (c.reported) {
            EXPECT_NE(result.message.find("South"), std::string::npos) << result.message;
            EXPECT_NE(result.message.find(c.holdings[3]), std::string::npos) << result.message;
        }
        EXPECT_EQ(text("select cards || '|' || spade || '|' || heart || '|' || diamond || '|' || "
                       "club from hand"),
                  c.cards + "|" + c.spade + "|" + c.heart + "|" + c.diamond + "|" + c.club);
    }
}

TEST_F(ProjectIO, IsProjectChangedComparesTheStoredSettings) {
    openedProject("compare");
    // Marks the current adjustment text as the loaded one, so the adjustments on their own do not
    // make the project count as changed.
    adjustments.LoadedFieldsText = adjustments.FieldsText;
    const TProjectSettings loaded = state.Settings;
    const std::vector<std::pair<std::function<void(TProjectState&)>, bool>> cases = {
        {[](TProjectState&) {}, false},
        {[](TProjectState& s) { s.ProjectChanged = true; }, true},
        {[](TProjectState& s) { s.Settings.Contracts[0] = "6NS"; }, true},
        {[](TProjectState& s) { s.Settings.CreateSettings = "x"; }, true},
        {[](TProjectState& s) { s.Settings.DealsToCreate = 5; }, true},
        {[](TProjectState& s) { s.Settings.XIfDown2 = !s.Settings.XIfDown2; }, true},
        {[](TProjectState& s) { s.Settings.DecisionTabIndex = 4; }, false},
        {[](TProjectState& s) { s.Settings.MainMode = 2; }, false},
        {[](TProjectState& s) { s.Settings.WhoMadeExactly = 3; }, false},
        {[](TProjectState& s) { s.Settings.TestMode = !s.Settings.TestMode; }, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Each case starts from the loaded settings with the flag off, so only its own change
        // decides the result: contracts, create settings, deal count and XIfDown2 count as
        // changes, while the tab, mode, WhoMadeExactly and test mode do not.
        state.Settings = loaded;
        state.ProjectChanged = false;
        cases[i].first(state);
        EXPECT_EQ(IsProjectChanged(io, DBProject), cases[i].second) << "case " << i;
        EXPECT_FALSE(db->inTransaction());
    }
}

TEST_F(ProjectIO, ModifiedAdjustmentsCountOnlyForANamedProject) {
    openedProject("named");
    adjustments.Values[0] = 9;
    adjustments.GetFields(false);
    EXPECT_TRUE(IsProjectChanged(io, DBProject));

    // A fresh unnamed project keeps its default adjustments, which count as modified, yet the
    // project is not counted as changed.
    DBProject.Insert();
    ASSERT_TRUE(LoadProjectSettings(io, DBProject.GetProjectId(), DBProject));
    EXPECT_EQ(state.Settings.CurrentProjectName, "no_name");
    EXPECT_TRUE(adjustments.IsModified());
    EXPECT_FALSE(IsProjectChanged(io, DBProject));
}

TEST_F(ProjectIO, TouchProjectStampsAndSavesOnlyWhenAsked) {
    const std::uint32_t id = openedProject("touch");
    const std::string idText = std::to_string(id);
    // Back-dates every project so a new stamp shows up as a different value.
    run("update project set lastused = '2000-01-01 00:00:00.000'");
    state.SettingsChanged = true;
    state.ProjectChanged = true;
    state.Settings.DealsToCreate = 321;

    // With true the project is stamped and put first in the recent list, but the settings are not
    // saved: nrofdeals keeps 100 rather than the 321 set in memory, and SettingsChanged stays set.
    ASSERT_TRUE(TouchProject(io, DBProject, true));
    EXPECT_NE(text("select lastused from project where projectid = " + idText),
              "2000-01-01 00:00:00.000");
    EXPECT_TRUE(state.SettingsChanged);
    EXPECT_EQ(count("select nrofdeals from project where projectid = " + idText), 100);
    EXPECT_EQ(state.RecentProjects[0], (TRecentProject{"touch", idText}));

    state.Settings.BoardsCreatedMode = 1;
    // With false the settings are saved as well: nrofdeals becomes 321, both change flags clear
    // and the saved boards mode follows the new one.
    ASSERT_TRUE(TouchProject(io, DBProject, false));
    EXPECT_EQ(count("select nrofdeals from project where projectid = " + idText), 321);
    EXPECT_FALSE(state.SettingsChanged);
    EXPECT_FALSE(state.ProjectChanged);
    EXPECT_EQ(state.SavedBoardsCreatedMode, 1);
    EXPECT_FALSE(adjustments.IsModified());
    EXPECT_FALSE(db->inTransaction());

    run("update project set lastused = '2000-01-01 00:00:00.000'");
    // With no current project name the call stamps nothing, so the back-dated value stays.
    state.Settings.CurrentProjectName.clear();
    TouchProject(io, DBProject, false);
    EXPECT_EQ(text("select lastused from project"), "2000-01-01 00:00:00.000");
}

TEST_F(ProjectIO, TheRecentListSkipsTheUnnamedProject) {
    // Creates p1 to p12 and then no_name as the thirteenth; lastused is built from each projectid,
    // so later ids are newer.
    for (int i = 1; i <= 13; ++i)
        namedProject(i == 13 ? "no_name" : "p" + std::to_string(i));
    // Newest first: the unnamed project, then p12 down to p1.
    run("update project set lastused = printf('2024-01-01 00:00:%02d.000', projectid)");
    ASSERT_EQ(count("select count(*) from project"), 13);

    TRecentProjects list;
    LoadRecentProjects(list, DBProject);
    // The list holds RecentProjectCount entries from p12 downwards, skipping no_name although it
    // is the newest.
    for (int i = 0; i < RecentProjectCount; ++i) {
        const std::string name = "p" + std::to_string(12 - i);
        EXPECT_EQ(list[i].Name, name);
        EXPECT_EQ(list[i].Id,
                  text("select projectid from project where projectname = '" + name + "'"));
    }
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(ProjectIO, AnEmptyDatabaseGetsAnUnnamedProject) {
    TRecentProjects list;
    list[0] = {"stale", "9"};
    // On a database with no projects the stale entry is cleared and an unnamed project is created
    // with four players.
    LoadRecentProjects(list, DBProject);
    EXPECT_EQ(list, TRecentProjects{});
    EXPECT_EQ(count("select count(*) from project where projectname = 'no_name'"), 1);
    EXPECT_EQ(count("select count(*) from player"), 4);
}

TEST_F(ProjectIO, AddingARecentProjectMovesNamesWithTheirIds) {
    TRecentProjects list;
    for (int i = 0; i < RecentProjectCount; ++i)
        list[i] = {"p" + std::to_string(i), std::to_string(100 + i)};

    // Moving p3 to the front shifts p0 to p2 down one; the entries after p3's old slot keep their
    // places.
    AddRecentProject(list, "p3", "103");
    EXPECT_EQ(list[0], (TRecentProject{"p3", "103"}));
    EXPECT_EQ(list[1], (TRecentProject{"p0", "100"}));
    EXPECT_EQ(list[4], (TRecentProject{"p4", "104"}));
    EXPECT_EQ(list[9], (TRecentProject{"p9", "109"}));

    AddRecentProject(list, "new", "7");
    EXPECT_EQ(list[0], (TRecentProject{"new", "7"}));
    EXPECT_EQ(list[1], (TRecentProject{"p3", "103"}));
    EXPECT_EQ(list[9], (TRecentProject{"p8", "108"})); // p9 dropped off the end

    TRecentProjects sparse;
    sparse[0] = {"a", "1"};
    sparse[1] = {"no_name", "2"};
    // The no_name entry is dropped when a name is added, which leaves the third slot empty.
    AddRecentProject(sparse, "b", "3");
    EXPECT_EQ(sparse[0], (TRecentProject{"b", "3"}));
    EXPECT_EQ(sparse[1], (TRecentProject{"a", "1"}));
    EXPECT_EQ(sparse[2], TRecentProject{});
}

TEST_F(ProjectIO, TheBoardSnapshotUndoesUnsavedBoardChanges) {
    const std::uint32_t id = openedProject("snapshot");
    const std::string p = std::to_string(id);
    test::InsertBoards(*db, id, 3);
    state.SavedBoardsCreatedMode = 0;
    // The snapshot keeps the project's boardplayed rows under the negated project id, so three
    // boards give three rows at -id.
    BackupProjectBoards(io);
    EXPECT_EQ(count("select count(*) from boardplayed where projectid = -" + p), 3);

    boards.DeleteAllBoards();
    test::InsertBoards(*db, id, 1);
    state.Settings.BoardsCreatedMode = 4;
    // The restore replaces the one unsaved board with the three from the snapshot, leaves no
    // negative-id rows, and sets the boards mode from 4 back to SavedBoardsCreatedMode, 0 here.
    RestoreProjectBoards(io, id);
    EXPECT_EQ(count("select count(*) from boardplayed where projectid = " + p), 3);
    EXPECT_EQ(count("select count(*) from board where projectid = " + p), 3);
    EXPECT_EQ(count("select count(*) from boardplayed where projectid < 0"), 0);
    EXPECT_EQ(state.Settings.BoardsCreatedMode, 0);
    EXPECT_FALSE(db->inTransaction());
}

// Cut off between deleting the unsaved boards and moving the snapshot back,
// the project must not be left empty with its copy about to be deleted.
TEST_F(ProjectIO, PuttingTheSnapshotBackIsOneStep) {
    const std::uint32_t id = openedProject("snapshot");
    const std::string p = std::to_string(id);
    test::InsertBoards(*db, id, 3);
    BackupProjectBoards(io);
    boards.DeleteAllBoards();
    test::InsertBoards(*db, id, 1);

    // The temp trigger aborts any change of boardplayed.projectid, which the restore needs in
    // order to move the snapshot rows back, so the restore fails partway.
    run("create temp trigger cut_off before update of projectid on boardplayed "
        "begin select raise(abort, 'cut off'); end");
    EXPECT_THROW(RestoreProjectBoards(io, id), SqliteError);
    EXPECT_FALSE(db->inTransaction());
    db->close();
    // Reopening from the file shows only what was committed: both the unsaved board and the three
    // snapshot rows are still there, so the delete was undone together with the failed move.
    const auto reopened = std::make_unique<SqliteConnection>(dir / "projects.db3");
    EXPECT_EQ(test::CountOf(*reopened, "select count(*) from boardplayed where projectid = " + p),
              1);
    EXPECT_EQ(test::CountOf(*reopened, "select count(*) from boardplayed where projectid = -" + p),
              3);
}

// Sample deals go when Create deals made them and no save kept them since
// ("Save sample deals" on); deals kept with the project stay, whatever the
// option says now.
TEST_F(ProjectIO, GeneratedBoardsGoUnlessTheyAreKept) {
    const std::uint32_t id = openedProject("generated");
    struct Case {
        int mode;
        bool fresh;
        bool keepSamples;
        bool deleted;
    };
    // Only modes 0 and 1 with fresh deals and SaveSampleDeals off delete the two boards; with the
    // option on, with deals that are not fresh, or in modes 2 and 5 the boards stay.
    for (const Case c :
         {Case{0, true, false, true}, Case{1, true, false, true}, Case{1, true, true, false},
          Case{1, false, false, false}, Case{2, true, false, false}, Case{5, true, false, false}}) {
        test::InsertBoards(*db, id, 2);
        state.Settings.BoardsCreatedMode = c.mode;
        state.FreshSampleDeals = c.fresh;
        options.SaveSampleDeals = c.keepSamples;
        ClearGeneratedBoards(io);
        EXPECT_EQ(count("select count(*) from boardplayed"), c.deleted ? 0 : 2) << c.mode;
        // Clears whatever is left, so each case starts with exactly two boards.
        boards.DeleteAllBoards();
    }
}

// A save keeps the sample deals made since the last one only with "Save
// sample deals" on; what it decided comes back with the project, and a
// restore of the boards brings back what the last save decided.
TEST_F(ProjectIO, ASaveDecidesWhetherFreshSampleDealsAreKept) {
    const std::uint32_t id = openedProject("kept");
    state.Settings.BoardsCreatedMode = 1;
    for (const bool option : {false, true}) {
        state.FreshSampleDeals = true;
        options.SaveSampleDeals = option;
        state.SettingsChanged = true;
        // A save with the option off leaves the deals fresh; with the option on they are kept and
        // stop being fresh.
        ASSERT_TRUE(TouchProject(io, DBProject, false));
        EXPECT_EQ(state.FreshSampleDeals, !option);
        // Set to the opposite of what was saved, so the check after the load can only pass if the
        // stored value was read.
        state.FreshSampleDeals = option; // the load brings back what was stored
        ASSERT_TRUE(LoadProjectSettings(io, id, DBProject));
        EXPECT_EQ(state.FreshSampleDeals, !option) << option;
        // A snapshot taken now and restored after forcing the flag to true must bring back what
        // the save decided.
        BackupProjectBoards(io);
        state.FreshSampleDeals = true;
        RestoreProjectBoards(io, id);
        EXPECT_EQ(state.FreshSampleDeals, !option) << option;
    }
    // Once kept, a save with the option off keeps them: they are not fresh.
    options.SaveSampleDeals = false;
    state.SettingsChanged = true;
    ASSERT_TRUE(TouchProject(io, DBProject, false));
    ASSERT_TRUE(LoadProjectSettings(io, id, DBProject));
    EXPECT_FALSE(state.FreshSampleDeals);
}

} // namespace
} // namespace rq
