// A quit signal during Database > Restore, at any moment: the program ends
// without waiting for a click, with the database as the restore left it.
// The project has a change the signal would save, given up (Don't Save) for
// the restore: nothing of it is written into the restored database; a
// restore not carried out leaves the database as it was and the change
// still to save, which the signal saves.

#include "dialogs/database_form.h"
#include "exit_fixture.h"
#include "storage/project_boards.h"
#include "storage/sqlite_connection.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace rq {
namespace {

namespace fs = std::filesystem;
using test::TBoxAnswer;

// When the signal comes.
enum class TSignalAt {
    // "This will overwrite the Quillon DB. Continue?"
    OverwriteQuestion,
    // Raised in the restore's own steps, read at its next box.
    SafetyCopyMade,
    Copied,
    Checked,
    // "For safety reasons we made a backup first: ..."
    SafetyCopyMessage,
    // "Done."
    DoneMessage,
    // No signal: the user's Exit after the restore.
    None,
};

struct TRestoreCase {
    TSignalAt At;
    int Signal;
    const char* Name;
};

class QuitSignalDuringRestore : public test::ExitFixture,
                                public testing::WithParamInterface<TRestoreCase> {
protected:
    // What the screen and the database show of the open project.
    struct TProjectValues {
        int Vulnerability = 0;
        std::string ContractA;
        std::string NorthHCP;
        bool operator==(const TProjectValues&) const = default;
    };
    TProjectValues shown() {
        return {context().Project.Settings.VulnerabilityIndex,
                context().Project.Settings.Contracts[1], northHCP()};
    }
    void setVulnerabilityAndContract(int vulnerability, const char* contract) {
        window->VulButtons[vulnerability]->click();
        window->ABox->SetContract(contract);
        window->CopyScreenToSettings();
    }
};

// "Mine" is saved Both vulnerable, contract A 2H, North 15-17, and the
// database copied as the backup; then it is saved None vulnerable, contract
// A 3C, and set N-S vulnerable, contract A 4S, unsaved. Restore of that
// backup, Don't Save at "Save this project?", and the quit signal at one
// moment of the restore.
TEST_P(QuitSignalDuringRestore, LeavesTheDatabaseAsTheRestoreLeftIt) {
    const TRestoreCase c = GetParam();
    startProgram();
    item("SaveProjectAs")->trigger();
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    defineNorthHCP("15", "17");
    setVulnerabilityAndContract(3, "2HN");
    item("SaveProject")->trigger();
    const TProjectValues backedUp = shown();
    ASSERT_EQ(backedUp, (TProjectValues{3, "2HN", "15-17"}));
    const fs::path backup = dir / "backup.db3";
    context().Storage.DBConnection->close();
    fs::copy_file(context().ApplicationDatabasePath(), backup);
    {
        // As a backup of the program holds it: no boards kept for undoing.
        SqliteConnection copy(backup);
        TProjectBoards::DeleteTemporaryBoards(copy);
    }
    setVulnerabilityAndContract(0, "3CN");
    item("SaveProject")->trigger();
    ASSERT_EQ(shown(), (TProjectValues{0, "3CN", "15-17"}));
    setVulnerabilityAndContract(1, "4SN");
    const TProjectValues changed = shown();
    ASSERT_EQ(changed, (TProjectValues{1, "4SN", "15-17"}));

    const std::string saveQuestion = Tx(TextId::sb_savethisproject);
    const std::string question = Tx(TextId::sb_dbm_restore_question);
    const std::string safetyCopy = Tx(TextId::sb_dbm_restore_answer);
    const std::string done = Tx(TextId::sb_dbm_done);
    signalsToRaise = {c.Signal};
    answerFor = [&](const std::string& text) {
        const bool at = (c.At == TSignalAt::OverwriteQuestion && text == question) ||
                        (c.At == TSignalAt::SafetyCopyMessage && text.starts_with(safetyCopy)) ||
                        (c.At == TSignalAt::DoneMessage && text == done);
        if (at) return TBoxAnswer::QuitSignal;
        if (text == saveQuestion) return TBoxAnswer::DontSave;
        if (text == question) return TBoxAnswer::Yes;
        if (text.starts_with(safetyCopy) || text == done) return TBoxAnswer::Ok;
        // Nothing else should show ("Save this project?" a second time above
        // all).
        return TBoxAnswer::Escape;
    };
    const auto raiseAt = [&](TRestoreStep step, const fs::path&) {
        if ((step == TRestoreStep::SafetyCopyMade && c.At == TSignalAt::SafetyCopyMade) ||
            (step == TRestoreStep::Copied && c.At == TSignalAt::Copied) ||
            (step == TRestoreStep::Checked && c.At == TSignalAt::Checked))
            raiseQuitSignal();
    };
    runEventLoop([&] {
        const bool shownDialog =
            withModal<TDatabaseForm>(item("RestoreDB"), [&](TDatabaseForm& form) {
                form.Maintenance().AfterRestoreStep = raiseAt;
                form.findChild<QLineEdit*>("Edit2")->setText(
                    QString::fromStdString(backup.string()));
                form.findChild<QPushButton*>("OKBtn")->click();
            });
        EXPECT_TRUE(shownDialog);
        if (c.At == TSignalAt::None) item("ExitMenu")->trigger();
    });
    EXPECT_EQ(signalsRaised, c.At == TSignalAt::None ? 0 : 1);
    EXPECT_FALSE(timedOut) << "the program did not end";
    EXPECT_FALSE(window->isVisible());
    // The boxes up to the signal's; a signal raised in a step ends the box
    // that follows it, which may go before it is seen.
    std::vector<std::string> expected{saveQuestion, question};
    if (c.At == TSignalAt::SafetyCopyMessage || c.At == TSignalAt::DoneMessage ||
        c.At == TSignalAt::None)
        expected.push_back(safetyCopy);
    if (c.At == TSignalAt::DoneMessage || c.At == TSignalAt::None) expected.push_back(done);
    std::vector<std::string> seen = shownTexts();
    if (seen.size() > 2 && seen[2].starts_with(safetyCopy)) {
        seen[2] = safetyCopy;
        if (c.At == TSignalAt::SafetyCopyMade || c.At == TSignalAt::Copied ||
            c.At == TSignalAt::Checked)
            expected.push_back(safetyCopy);
    }
    EXPECT_EQ(seen, expected);

    restart(setup());
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    EXPECT_EQ(shown(), c.At == TSignalAt::OverwriteQuestion ? changed : backedUp);
}

INSTANTIATE_TEST_SUITE_P(
    EveryMoment, QuitSignalDuringRestore,
    testing::Values(TRestoreCase{TSignalAt::OverwriteQuestion, SIGTERM, "AtTheOverwriteQuestion"},
                    TRestoreCase{TSignalAt::SafetyCopyMade, SIGTERM, "BeforeTheCopy"},
                    TRestoreCase{TSignalAt::Copied, SIGINT, "AfterTheCopy"},
                    TRestoreCase{TSignalAt::Checked, SIGTERM, "BeforeItTakesThePlace"},
                    TRestoreCase{TSignalAt::SafetyCopyMessage, SIGHUP, "AtTheSafetyCopyMessage"},
                    TRestoreCase{TSignalAt::DoneMessage, SIGTERM, "AtDone"},
                    TRestoreCase{TSignalAt::None, 0, "WithoutASignal"}),
    [](const testing::TestParamInfo<TRestoreCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace rq
