// Renders the library, adjustments, options and preview dialogs to PNG files
// for review: into $RQ_GALLERY_DIR, or build/tests/gallery.

#include "controls/display_context.h"
#include "dialog_test_support.h"
#include "dialogs/adj_form.h"
#include "dialogs/adj_library_form.h"
#include "dialogs/library_form.h"
#include "dialogs/option_form.h"
#include "dialogs/preview_form.h"
#include "engine/engine_state.h"
#include "engine/hand_fixture.h"
#include "engine/pattern_line.h"
#include "engine/seat.h"
#include "settings/color_schemes.h"
#include "settings/program_options.h"
#include "storage/db_adjustments.h"
#include "support/gallery.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTabBar>

namespace rq {
namespace {

class DialogScreenshots : public test::ProjectsFixture {
protected:
    void SetUp() override {
        SetSchemeColors(options.ColorNumber, colors);
        engine.AppFolder = "/home/player/.local/share/Rodizi Quillon";
        engine.DocumentsFolder = "/home/player/Documents";
        engine.DialogFolder = "/home/player/Downloads";
        engine.DatabasesFolder = "/home/player/Backups";
    }
    TDialogLook look() { return {&colors, &options, &display, {}}; }

    TEngineState engine;
    TProgramOptions options;
    TSchemeColors colors;
    TDisplayContext display{&engine};
};

TEST_F(DialogScreenshots, PatternLibrary) {
    for (const char* name : {"Jacoby's 2NT", "Strong 1NT", "Weak two", "Multi 2D"}) {
        TSeat seat(North);
        seat.UsePatterns = true;
        seat.PatternLines = {test::Line({{PatternField::HCP, "15-17"}})};
        SavePatternSet(*db, seat, name, port);
    }
    TSeat hand(South);
    hand.UsePatterns = false;
    hand.PatternLines = {EmptyPatternLine()};
    hand.SuitCards = {"5432", "5432", "AKQ", "AKJ"};
    SavePatternSet(*db, hand, "Strong hand", port);
    TLibraryForm form(*db, port, look());
    form.LibraryMode = TLibraryMode::Delete;
    form.show();
    EXPECT_TRUE(test::SaveToGallery(form, "pattern-library"));
}

TEST_F(DialogScreenshots, Adjustments) {
    TDBAdjustments current(*db);
    current.LoadDefault();
    current.Insert("2,1,0", "Light shortness", false);
    TAdjForm form(*db, current, port, look());
    form.show();
    EXPECT_TRUE(test::SaveToGallery(form, "total-points-definitions"));
    TAdjLibraryForm library(*db, port, look());
    library.AdjLibraryMode = TAdjLibraryMode::Maintenance;
    library.show();
    EXPECT_TRUE(test::SaveToGallery(library, "total-points-library"));
}

TEST_F(DialogScreenshots, Options) {
    TOptionForm form(options, engine, port, look());
    form.show();
    EXPECT_TRUE(test::SaveToGallery(form, "options-colors"));
    form.ColorBarClick(4);
    EXPECT_TRUE(test::SaveToGallery(form, "options-colors-evergreen-preview"));
    form.reject();
    form.show();
    form.Panels->setCurrentIndex(3);
    EXPECT_TRUE(test::SaveToGallery(form, "options-backups"));
}

TEST_F(DialogScreenshots, Preview) {
    const std::uint32_t id = project("preview", "", 24);
    TPreVueForm form(*db, id, options, engine, look());
    form.show();
    form.resize(1200, 560);
    QApplication::processEvents();
    EXPECT_TRUE(test::SaveToGallery(form, "preview-deals-all"));
    form.TabControl->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_TRUE(test::SaveToGallery(form, "preview-deals-south"));
}

} // namespace
} // namespace rq
