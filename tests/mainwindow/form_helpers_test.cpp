/*
 * Tests placing forms on the screen's work area, the save dialog's question before it replaces a
 * file, and the rule that only web links are opened. The save tests queue the typed answer with a
 * zero-delay timer before RunSaveDialog runs the dialog. FakeUserPort records each question and
 * message and gives back the queued answers in turn. The help tests pass their own browser
 * callback to see which address it receives and what the user is told when it refuses.
 */
#include "dialogs/open_help_url.h"
#include "engine/engine_state.h"
#include "file_dialog_answer.h"
#include "mainwindow/form_helpers.h"
#include "resources/texts.h"
#include "settings/program_options.h"
#include "support/fake_user_port.h"
#include "support/search_path.h"
#include "support/test_paths.h"

#include <QFileDialog>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace rq {
namespace {

TEST(FormHelpers, BoundsRoundTripAndStayOnTheWorkArea) {
    TEngineState engine;
    ScreenScale(engine);
    QWidget form;
    const TWorkArea area = ScreenWorkArea(engine);
    // The rectangle is left, top, right, bottom: 410 - 10 gives the width of 400 and 320 - 20
    // gives the height of 300.
    SetFormBounds({10, 20, 410, 320}, form, engine);
    const TRect placed = GetFormBounds(form);
    EXPECT_EQ(placed.Width(), 400);
    EXPECT_EQ(placed.Height(), 300);

    // Larger than the work area: the side takes the whole area.
    SetFormBounds({50, 50, 50 + area.Width + 300, 60}, form, engine);
    // The asked width of area.Width + 300 is cut down to the whole work area.
    EXPECT_EQ(GetFormBounds(form).Width(), area.Width);
}

TEST(FormHelpers, ATooLargeFormIsShrunkAndCentred) {
    TEngineState engine;
    ScreenScale(engine);
    const TWorkArea area = ScreenWorkArea(engine);
    QWidget form;
    form.resize(area.Width + 500, area.Height + 500);
    // A form 500 pixels too large each way gets a PPI below the monitor's and fits inside the
    // area. A form that fits keeps the monitor's PPI and is placed at CenteredBounds.
    const int ppi = FitFormToScreen(form, true, engine);
    EXPECT_LT(ppi, engine.MonitorScreenPPI);
    EXPECT_LE(form.width(), area.Width);
    EXPECT_LE(form.height(), area.Height);

    QWidget small;
    small.resize(200, 100);
    EXPECT_EQ(FitFormToScreen(small, true, engine), engine.MonitorScreenPPI);
    const TRect centred = GetFormBounds(small);
    EXPECT_EQ(centred, CenteredBounds(200, 100, area));
}

class SaveDialog : public ::testing::Test {
protected:
    // Runs the dialog and lets it choose `file` as a user would.
    TSaveDialogResult choose(const std::filesystem::path& file) {
        QFileDialog dialog;
        // Only a Qt-drawn dialog has the "fileNameEdit" child that AnswerFileDialog types into.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDirectory(QString::fromStdString(dir.path().string()));
        // The queued call runs only once RunSaveDialog spins the event loop, so the dialog is
        // already showing when the name is typed.
        QTimer::singleShot(0, &dialog, [&] { test::AnswerFileDialog(dialog, file); });
        return RunSaveDialog(dialog, "pbn", "Spring/Cup?", "Pbn file (*.pbn)",
                             "Replace this existing file", port);
    }

    test::TempDir dir;
    test::FakeUserPort port;
};

TEST_F(SaveDialog, ANewFileIsTakenWithoutAQuestion) {
    const TSaveDialogResult result = choose(dir / "club.pbn");
    EXPECT_TRUE(result.Accepted);
    EXPECT_EQ(result.FileName, dir / "club.pbn");
    EXPECT_TRUE(port.questions.empty());
}

TEST_F(SaveDialog, AnExistingFileIsReplacedOnlyAfterYes) {
    std::ofstream(dir / "club.pbn") << "old";
    // No to the replace question means the result is not accepted. The question is the given
    // prompt followed by ": club.pbn?".
    port.answers = {false};
    EXPECT_FALSE(choose(dir / "club.pbn").Accepted);
    EXPECT_EQ(port.questions, std::vector<std::string>{"Replace this existing file: club.pbn?"});
    port.answers = {true};
    EXPECT_TRUE(choose(dir / "club.pbn").Accepted);
}

TEST(HelpLinks, OnlyWebLinksAreOpened) {
    TProgramOptions options;
    test::FakeUserPort port;
    options.HelpURLs[0] = "file:///etc/passwd";
    EXPECT_FALSE(OpenHelpURL(options, 0, port));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_NE(port.messages[0].find("file:///etc/passwd"), std::string::npos);
    // HelpURLCount is one past the last index, so it names no link.
    EXPECT_FALSE(OpenHelpURL(options, HelpURLCount, port)) << "no such link";
}

TEST(HelpLinks, ALinkNoBrowserTakesIsShownToTheUser) {
    TProgramOptions options;
    options.HelpURLs[9] = "https://www.rodizi-quillon.example/index.php/contact";
    test::FakeUserPort port;
    std::vector<QUrl> handed;
    // Records each address it is handed and reports that no browser took it.
    const auto noBrowser = [&](const QUrl& url) {
        handed.push_back(url);
        return false;
    };
    EXPECT_FALSE(OpenHelpURL(options, 9, port, noBrowser));
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].toString().toStdString(), options.HelpURLs[9]);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_NE(port.messages[0].find("\nhttps://www.rodizi-quillon.example/index.php/contact"),
              std::string::npos)
        << port.messages[0];

    // A browser that takes it: nothing to say.
    port.messages.clear();
    EXPECT_TRUE(OpenHelpURL(options, 9, port, [](const QUrl&) { return true; }));
    EXPECT_TRUE(port.messages.empty());

    // A desktop without an opener of web addresses has no browser either.
    test::TempDir noPrograms;
    // With the search path pointing at an empty folder, no program opens web addresses, so the
    // default opener fails and adds one message.
    const test::SearchPath path(noPrograms.path());
    EXPECT_FALSE(OpenHelpURL(options, 9, port));
    EXPECT_EQ(port.messages.size(), 1u);
}

} // namespace
} // namespace rq
