// Renders every display control to PNG files so that a reviewer can look at
// them: into $RQ_GALLERY_DIR, or build/tests/gallery.

#include "controls/bid_box.h"
#include "controls/caption_wrap.h"
#include "controls/form_theme.h"
#include "controls/panel_card.h"
#include "controls/range_panel.h"
#include "controls/rodizi_grid.h"
#include "controls/rodizi_lab.h"
#include "engine/engine_state.h"
#include "support/gallery.h"
#include "support/time_limit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace rq {
namespace {

// Shows the page, renders it and writes it; true when the file is there.
bool save(QWidget& page, const QString& name) {
    // The page must be shown to get a window. The wait is bounded by kWaitLimitMs, and if the
    // window is never exposed, nothing is written and the result is false.
    page.show();
    if (!QTest::qWaitForWindowExposed(&page, test::kWaitLimitMs)) return false;
    return test::SaveToGallery(page, name);
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Captions are grey so that they stand apart from the controls they describe.
    label->setStyleSheet("color: #555;");
    return label;
}

// The context is built from the address of state. state is declared first, so it already exists
// when context is initialised.
struct Gallery : ::testing::Test {
    TEngineState state;
    TDisplayContext context{&state};
};

TEST_F(Gallery, SuitMarkupLabels) {
    QWidget page;
    page.setWindowTitle("TRodiziLab");
    auto* grid = new QGridLayout(&page);
    int row = 0;
    // Puts the caption in column 0 and the label in column 1, then moves to the next row. Fixing
    // each label at its current size stops the layout from resizing it, so the size set before
    // each call is the size rendered.
    auto add = [&](const QString& what, TRodiziLab* label) {
        grid->addWidget(caption(what, &page), row, 0);
        label->setFixedSize(label->size());
        grid->addWidget(label, row++, 1);
    };
    auto* fresh = new TRodiziLab(&page, &context);
    // The caption records the default size of a fresh label.
    add("new label (16 x 53)", fresh);
    for (int scheme = 0; scheme < 4; ++scheme) {
        auto* sample = new TRodiziLab(&page, &context);
        // All five strain markups are drawn in each of the colour schemes 0 to 3.
        sample->SetCaption("!s !h !d !c !n");
        sample->SetColorCode(scheme);
        sample->resize(160, 24);
        add(QString("ColorCode %1").arg(scheme), sample);
    }
    auto* contract = new TRodiziLab(&page, &context);
    contract->SetCaption("NS 4!S, EW 5!Dx");
    contract->resize(220, 24);
    add("par contracts", contract);
    auto* disabledLeft = new TRodiziLab(&page, &context);
    disabledLeft->SetCaption("!s!h disabled, left");
    disabledLeft->resize(220, 24);
    // This pair differs only in alignment; the captions record the expected difference: grey suits
    // when aligned left, coloured suits when aligned right.
    disabledLeft->setEnabled(false);
    add("disabled, left: grey suits", disabledLeft);
    auto* disabledRight = new TRodiziLab(&page, &context);
    disabledRight->SetCaption("!s!h disabled, right");
    disabledRight->resize(220, 24);
    disabledRight->SetAlignment(Qt::AlignRight | Qt::AlignTop);
    disabledRight->setEnabled(false);
    add("disabled, right: coloured", disabledRight);
    auto* wrapped = new TRodiziLab(&page, &context);
    wrapped->SetCaption("1!s 2!h 3!d 4!c");
    // With word wrap on and a width of 90, the 44-pixel height leaves room for more than one line.
    wrapped->SetWordWrap(true);
    wrapped->resize(90, 44);
    add("word wrap at width 90", wrapped);
    auto* lines = new TRodiziLab(&page, &context);
    // kCaptionLineBreak joins two lines, which are centred horizontally and placed at the bottom
    // of the 50-pixel height.
    lines->SetCaption(QString("7!NXX W") + kCaptionLineBreak + "6!Cx E");
    lines->SetAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    lines->resize(160, 50);
    add("two lines, centred, bottom", lines);
    EXPECT_TRUE(save(page, "rodizi_lab"));
}

TEST_F(Gallery, LeadTableSortedWithArrow) {
    QWidget page;
    page.setWindowTitle("TRodiziGrid");
    auto* layout = new QVBoxLayout(&page);
    // The 200-pixel height holds the heading row and six data rows.
    auto* grid = new TRodiziGrid(&page, &context);
    grid->setFixedSize(420, 200);
    grid->SetColCount(5);
    grid->SetRowCount(7);
    grid->SetColor(QColor(232, 232, 232));
    grid->SetFixedColor(QColor(254, 254, 254));
    // Row 0 holds the column titles; it is the heading row that carries the sort colour and the
    // arrow.
    const QStringList titles{"Lead", "Down", "Avg. tricks", "Set %", "Score"};
    for (int c = 0; c < 5; ++c)
        grid->SetCells(c, 0, titles[c]);
    const QStringList rows[] = {
        {"!s2", "35.5", "8.9", "35.5", "1200"},   {"!hA", "41.0", "8.7", "41.0", "-950"},
        {"!dK", "28.25", "9.1", "28.3", "10500"}, {"!c7", "33.0", "8.95", "33.0", "420"},
        {"!sQ", "22.5", "9.3", "22.5", "x"},      {"!hT", "39.0", "8.8", "39.0", "1234567"}};
    // Data starts at row 1, so row 0 stays the heading.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c)
            grid->SetCells(c, r + 1, rows[r][c]);
    // Numeric sorting compares values, so "-950" and "10500" fall in value order. Texts that do
    // not read as numbers, such as "x", sort as 0.
    grid->Sortable = true;
    grid->SortKind = kSortNumeric;
    grid->FormatOptions.ArrowColumn = 1;
    grid->FormatOptions.ArrowColor = Qt::black;
    // Called for each cell. Headings are centred. Data in column 0 is block-left and the rest is
    // block-right, so values line up inside a block of the widest value. Columns 1 and 3 get a
    // percent sign, and column 4 gets thousands grouping.
    grid->OnGetCellFormat = [](TRodiziGrid*, int col, int row, TFormatOptions& format) {
        if (row == 0) {
            format.HAlign = kAlignCentre;
            return;
        }
        format.HAlign = col == 0 ? kAlignBlockLeft : kAlignBlockRight;
        if (col == 1 || col == 3) format.Percent = true;
        if (col == 4) format.ContentKind = kContentNumber;
    };
    // According to the caption below, the first click on column 1 sorts descending. This is what
    // turns the heading red and puts the arrow on column 1, matching ArrowColumn.
    grid->HeaderClick(true, 1); // first click on column 1: descending
    // Columns are fitted after the contents and the format callback are in place.
    grid->FitColumns();
    layout->addWidget(caption("sorted by Down (descending): red heading, arrow", &page));
    layout->addWidget(grid);

    auto* plain = new TRodiziGrid(&page, &context);
    plain->setFixedSize(420, 130);
    plain->SetColCount(4);
    plain->SetRowCount(5);
    // Vertical grid lines are turned off for the auction grid.
    plain->SetVertLines(false);
    const QStringList seats{"West", "North", "East", "South"};
    // Empty strings leave the cells before the first call and after the last one blank.
    const QStringList calls[] = {{"", "1!c", "Pass", "1!h"},
                                 {"Pass", "2!n", "Pass", "3!s"},
                                 {"Pass", "4!s", "Pass", "Pass"},
                                 {"Pass", "", "", ""}};
    for (int c = 0; c < 4; ++c) {
        plain->SetCells(c, 0, seats[c]);
        for (int r = 0; r < 4; ++r)
            plain->SetCells(c, r + 1, calls[r][c]);
    }
    plain->FitColumns();
    layout->addWidget(caption("auction grid without grid lines", &page));
    layout->addWidget(plain);
    EXPECT_TRUE(save(page, "rodizi_grid"));
}

TEST_F(Gallery, ContractSelectors) {
    QWidget page;
    page.setWindowTitle("TBidBox");
    auto* layout = new QVBoxLayout(&page);
    // LevMin is set before the contract. The caption shows GetContract, so it records what the box
    // kept of the text it was given.
    auto add = [&](const QString& what, const std::string& contract, int levMin) {
        auto* box = new TBidBox(&page, &context);
        box->SetLevMin(levMin);
        box->SetContract(contract);
        layout->addWidget(caption(what + ": " + QString::fromStdString(box->GetContract()), &page));
        layout->addWidget(box);
        return box;
    };
    add("4!HXS", "4!HXS", 1);
    add("3NW", "3NW", 1);
    add("pass (LevMin 0)", "pass", 0);
    add("nothing (LevMin -1)", "", -1);
    auto* open = add("list of strains open", "2DN", 1);
    page.resize(260, 420);
    // ASSERT is used because the popup step below needs the page to be shown.
    ASSERT_TRUE(save(page, "bid_box"));
    // The open list of strains, drawn by the box.
    open->StrainBox()->showPopup();
    // The window of the list view is the popup's top-level window, which is what gets exposed and
    // grabbed.
    QWidget* popup = open->StrainBox()->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup, test::kWaitLimitMs));
    EXPECT_TRUE(popup->grab().save(test::GalleryDir() + "/bid_box_strains.png"));
    // The popup is closed before the page goes out of scope.
    open->StrainBox()->hidePopup();
}

TEST_F(Gallery, RangePanels) {
    QWidget page;
    page.setWindowTitle("TRangePanel");
    auto* grid = new QGridLayout(&page);
    int row = 0;
    auto add = [&](const QString& what, TRangePanel* panel) {
        grid->addWidget(caption(what, &page), row, 0);
        // Every panel is fixed at 79 x 22 so that the rows compare at one size.
        panel->setFixedSize(79, 22);
        grid->addWidget(panel, row++, 1);
    };
    auto* any = new TRangePanel(&page);
    add("new panel: any", any);
    auto* hcp = new TRangePanel(&page);
    hcp->SetMaxHigh(37);
    hcp->SetRangeText("12-14", false);
    add("HCP 12-14", hcp);
    auto* full = new TRangePanel(&page);
    full->SetBlankOK(false);
    // FillLists runs after SetBlankOK(false); the caption records the 0-13 result.
    full->FillLists();
    add("BlankOK off: 0-13", full);
    auto* ltc = new TRangePanel(&page);
    ltc->SetDecimalOK(true);
    ltc->SetMaxHigh(12);
    ltc->SetRangeText("6.5-8", false);
    add("LTC 6.5-8", ltc);
    auto* scaled = new TRangePanel(&page);
    scaled->SetScreenScale(1.25);
    scaled->SetRangeText("5-7", false);
    grid->addWidget(caption("scale 1.25", &page), row, 0);
    // The size 99 x 28 is 79 x 22 scaled by 1.25 and rounded up.
    scaled->setFixedSize(99, 28);
    grid->addWidget(scaled, row++, 1);
    EXPECT_TRUE(save(page, "range_panel"));
}

TEST_F(Gallery, ThemedButtons) {
    QWidget page;
    page.setWindowTitle("ThemeForm");
    auto* grid = new QGridLayout(&page);
    const char* names[] = {"White",     "Green",  "Glacier Blue", "Shadow Blue",
                           "Evergreen", "Purple", "Gray/Blue"};
    // Schemes 0 to 6 are drawn, each named by the matching entry of names.
    for (int scheme = 0; scheme < 7; ++scheme) {
        auto* form = new QWidget(&page);
        TSchemeColors colors;
        SetSchemeColors(scheme, colors);
        // Auto-fill makes the Window colour set below actually paint behind the row.
        form->setAutoFillBackground(true);
        QPalette palette = form->palette();
        palette.setColor(QPalette::Window, QColor(colors.FormColor.Red, colors.FormColor.Green,
                                                  colors.FormColor.Blue));
        form->setPalette(palette);
        auto* row = new QHBoxLayout(form);
        row->addWidget(new QLabel(names[scheme], form));
        auto* ok = new QPushButton("OK", form);
        // The OK button gets the same object name as in the FormTheme tests.
        ok->setObjectName("OKBtn");
        auto* cancel = new QPushButton("Cancel", form);
        auto* off = new QPushButton("Disabled", form);
        row->addWidget(ok);
        row->addWidget(cancel);
        row->addWidget(off);
        ThemeForm(*form, colors, scheme);
        // The last button is disabled after theming, so its row shows the disabled look of that
        // scheme.
        SetButtonState(*off, false, scheme);
        grid->addWidget(form, scheme, 0);
    }
    EXPECT_TRUE(save(page, "themed_buttons"));
}

TEST_F(Gallery, PlayingCards) {
    QWidget page;
    page.setWindowTitle("TPanelCard");
    page.resize(420, 130);
    TCardDeck deck;
    deck.Mode = 3;
    // A value of 99 hides the trick label, as panel_card_test checks; the other values show one.
    const int tricks[] = {-1, 0, 2, 99, -3};
    const int suits[] = {spade, heart, diamond, club, heart};
    const int ranks[] = {14, 12, 10, 11, 5};
    for (int i = 0; i < 5; ++i) {
        auto* card = new TPanelCard(&page, &deck);
        card->SetSuit(suits[i]);
        card->SetRank(ranks[i]);
        card->SetDDTricks(tricks[i]);
        // The cards are placed 80 pixels apart, so the 71-pixel-wide cards do not overlap.
        card->move(10 + i * 80, 15);
    }
    EXPECT_TRUE(save(page, "panel_card"));
}

} // namespace
} // namespace rq
