// How the pattern pages show a pattern line and read it back, and the rules
// that tie their controls together.

#include "controls/bid_box.h"
#include "controls/range_panel.h"
#include "dialogs/pattern_pages.h"
#include "dialogs/qt_texts.h"
#include "engine/engine_state.h"
#include "engine/numbers.h"
#include "engine/pattern_line_edit.h"
#include "resources/texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace rq {
namespace {

namespace pf = PatternField;

// Turns a stored text field into a number. When TryTextToInt does not accept the text, the
// caller's fallback is returned, so the callers below always get a usable default.
int fieldNumberOr(const std::string& text, int fallback) {
    int value = 0;
    return TryTextToInt(text, value) ? value : fallback;
}

std::string editText(const QLineEdit* edit) {
    return edit->text().toStdString();
}

// A field counts as a length when its number lies from the club field to the spade field of either
// the Length family or the PairLength family. ReadFields stores such fields through
// LengthFieldText rather than as the panel's raw range text.
bool isLengthField(int field) {
    return (field >= pf::Length(club) && field <= pf::Length(spade)) ||
           (field >= pf::PairLength(club) && field <= pf::PairLength(spade));
}

} // namespace

// Fills every control from a stored pattern line. It ends with SetTotalPointsWidgets so that the
// total-points controls are enabled or disabled to match the ranges just shown.
void TPatternPages::ShowFields(const TPatternFields& fields, bool showFull) {
    const TLang lang = env_.Engine.Language;
    // The rule index is clamped into 0..4, so any value picks an entry. For example "7" shows
    // entry 4, and text that does not parse shows entry 0.
    mustMeet_->setCurrentIndex(std::clamp(fieldNumberOr(fields[pf::RuleIndex], 0), 0, 4));
    for (const TRangeInput& input : ranges_)
        input.Panel->SetRangeText(fields[input.Field], showFull);

    // A trump that does not parse becomes NT, and so does any number outside club..NT, which keeps
    // the index into trump_ in bounds. The Tag on trumpBox_ records the choice, and ReadFields
    // reads the trump back from that Tag, not from the radio buttons.
    int trump = fieldNumberOr(fields[pf::TrumpForTP], NT);
    if (trump < club || trump > NT) trump = NT;
    trump_[static_cast<std::size_t>(trump)]->setChecked(true);
    trumpBox_->setProperty("Tag", trump);
    // Any nonzero DummyPoints checks the second button, while zero or text that does not parse
    // checks the first. ReadFields writes back only "1" or "0".
    distPts_[fieldNumberOr(fields[pf::DummyPoints], 0) == 0 ? 0 : 1]->setChecked(true);

    for (int suit = club; suit <= spade; ++suit) {
        honor_[suit]->setText(QStr(fields[pf::TopHonours(suit)]));
        // Card lists are shown in the engine's language through ShownCards. ReadFields turns them
        // back into the stored form with StoredCards.
        always_[suit]->setText(QStr(ShownCards(fields[pf::AlwaysCards(suit)], lang)));
        never_[suit]->setText(QStr(ShownCards(fields[pf::NeverCards(suit)], lang)));
        sing_[suit]->setChecked(fields[pf::SingletonHonour(suit)] == "1");
    }
    balanced_->setChecked(fields[pf::Balanced] == "1");
    // advancedBid_ keeps the stored bid so that ReadFields can write it back unchanged while the
    // bid box is hidden.
    advancedBid_ = fields[pf::AdvancedModeBid];
    techModeBox_->SetContract(advancedBid_);
    for (int pair = 0; pair < kSuitPairCount; ++pair) {
        // Each suit pair owns three adjacent boxes in rl_, at 3*pair..3*pair+2.
        // RelativeLengthBoxes splits the stored code into their three checked states.
        const auto boxes = RelativeLengthBoxes(fieldNumberOr(fields[pf::RelativeLength(pair)], 0));
        for (int k = 0; k < 3; ++k)
            rl_[static_cast<std::size_t>(3 * pair + k)]->setChecked(boxes[k]);
    }
    for (int n = 1; n <= 8; ++n) {
        // Offset n-1 maps the eight shape edits onto the eight consecutive fields that start at
        // FirstIncludedShape and at FirstExcludedShape.
        incShape_[n - 1]->setText(QStr(fields[pf::FirstIncludedShape + n - 1]));
        excShape_[n - 1]->setText(QStr(fields[pf::FirstExcludedShape + n - 1]));
    }
    SetTotalPointsWidgets();
}

// Starts from EmptyPatternFields, so any field that is not set below keeps its empty value.
TPatternFields TPatternPages::ReadFields() const {
    const TLang lang = env_.Engine.Language;
    TPatternFields fields = EmptyPatternFields();
    // currentIndex is -1 when the combo has no current entry, and max turns that into "0".
    fields.Set(pf::RuleIndex, std::to_string(std::max(mustMeet_->currentIndex(), 0)));
    for (const TRangeInput& input : ranges_) {
        // The More page's lengths are twins of the Basic page's.
        if (std::find(adv_.begin(), adv_.end(), input.Panel) != adv_.end()) continue;
        const std::string range = input.Panel->GetRangeText();
        fields.Set(input.Field, isLengthField(input.Field) ? LengthFieldText(range) : range);
    }
    fields.Set(pf::TrumpForTP, std::to_string(trumpBox_->property("Tag").toInt()));
    fields.Set(pf::DummyPoints, distPts_[1]->isChecked() ? "1" : "0");
    for (int suit = club; suit <= spade; ++suit) {
        fields.Set(pf::TopHonours(suit), editText(honor_[suit]));
        fields.Set(pf::AlwaysCards(suit), StoredCards(editText(always_[suit]), lang));
        fields.Set(pf::NeverCards(suit), StoredCards(editText(never_[suit]), lang));
        fields.Set(pf::SingletonHonour(suit), sing_[suit]->isChecked() ? "1" : "0");
    }
    // Balanced is written as "1" or empty, unlike the "1"/"0" of the singleton flags. ShowFields
    // tests only for "1", so both forms read back the same way.
    fields.Set(pf::Balanced, balanced_->isChecked() ? "1" : "");
    // While the bid box is hidden, the bid loaded by ShowFields is written back instead of the
    // box's contents.
    fields.Set(pf::AdvancedModeBid, advancedBidShown_ ? techModeBox_->GetContract() : advancedBid_);
    for (int pair = 0; pair < kSuitPairCount; ++pair) {
        const std::size_t box = static_cast<std::size_t>(3 * pair);
        const int code = RelativeLengthCode(rl_[box]->isChecked(), rl_[box + 1]->isChecked(),
                                            rl_[box + 2]->isChecked());
        // A code of 0 leaves the field as EmptyPatternFields made it.
        if (code != 0) fields.Set(pf::RelativeLength(pair), std::to_string(code));
    }
    for (int n = 1; n <= 8; ++n) {
        fields.Set(pf::FirstIncludedShape + n - 1, editText(incShape_[n - 1]));
        fields.Set(pf::FirstExcludedShape + n - 1, editText(excShape_[n - 1]));
    }
    // Runs last, once every shape field has been set.
    SetShapeExtents(fields);
    return fields;
}

// Dummy points and the trump for total points are enabled only while at least one of the two
// total-points ranges is non-empty.
void TPatternPages::SetTotalPointsWidgets() {
    const bool enabled =
        !IsEmptyValue(tpRange_->GetRangeText()) || !IsEmptyValue(tpRangeComb_->GetRangeText());
    distPtsBox_->setEnabled(enabled);
    trumpBox_->setEnabled(enabled);
}

// Round-trips through the stored form: it reads the controls, swaps the pair in the line and shows
// the line again, so every control of both suits moves together.
void TPatternPages::SwapSuits(int pair, bool showFull) {
    TPatternFields fields = ReadFields();
    SwapSuitsInLine(fields, pair);
    ShowFields(fields, showFull);
}

// Checking Balanced ticks every singleton-honour box and sets each suit's range on both the Basic
// and More panels. Suits from heart up get "1-5" and the lower ones get "1-6". Unchecking changes
// nothing.
void TPatternPages::BalancedCBClick() {
    if (!balanced_->isChecked()) return;
    for (QCheckBox* box : sing_)
        box->setChecked(true);
    for (int suit = club; suit <= spade; ++suit) {
        const std::string range = suit >= heart ? "1-5" : "1-6";
        basic_[suit]->SetRangeText(range, false);
        adv_[suit]->SetRangeText(range, false);
    }
}

// Within a pair's three boxes, a click on the first clears the third and a click on the third
// clears the first; the middle box clears nothing. For example, box 5 clears box 3 and box 4
// clears nothing. Nothing happens while ReadingPattern is set or for an index outside rl_.
void TPatternPages::RLClick(int box) {
    if (ReadingPattern || box < 0 || box >= static_cast<int>(rl_.size())) return;
    if (box % 3 == 0) rl_[static_cast<std::size_t>(box + 2)]->setChecked(false);
    if (box % 3 == 2) rl_[static_cast<std::size_t>(box - 2)]->setChecked(false);
}

void TPatternPages::SetExcludedShapesEnabled(bool enabled) {
    for (QLineEdit* shape : excShape_)
        shape->setEnabled(enabled);
}

// True when any excluded-shape edit holds text, even if that text is only spaces.
bool TPatternPages::AnyExcludedShape() const {
    return std::any_of(excShape_.begin(), excShape_.end(),
                       [](const QLineEdit* shape) { return !shape->text().isEmpty(); });
}

// This flag also decides which bid ReadFields writes for AdvancedModeBid.
void TPatternPages::SetAdvancedModeBidShown(bool shown) {
    advancedBidShown_ = shown;
    techModeBox_->setVisible(shown);
    techModeHelp_->setVisible(shown);
}

void TPatternPages::SetBidBoxStyle(bool editable) {
    techModeBox_->SetBoxStyle(editable);
}

} // namespace rq
