// Renders both views of the hand-definition dialog to PNG files for review:
// into $RQ_GALLERY_DIR, or build/tests/gallery.

#include "define_form_fixture.h"
#include "engine/pattern_line.h"
#include "support/gallery.h"

namespace rq {
namespace {

namespace pf = PatternField;

using Screenshots = test::DefineFormFixture;

TEST_F(Screenshots, CardView) {
    seat(North).SuitCards = {"", "", "AK", "QJ"}; // North holds four of the cards
    seat(South).SuitCards = {"AK", "QJ2", "", "AT98"};
    open(South);
    EXPECT_TRUE(test::SaveToGallery(*form, "hand-definition-cards"));
}

TEST_F(Screenshots, PatternView) {
    TPatternFields fields(EmptyPatternLine());
    fields.Set(pf::HCP, "12-14");
    fields.Set(pf::Length(heart), "5-6");
    fields.Set(pf::RelativeLength(0), "4");
    fields.Set(48, "5332");
    fields.Set(49, "54");
    fields.Set(pf::LastIncludedShape, "49");
    seat(East).UsePatterns = true;
    seat(East).PatternLines = {fields.Text(), EmptyPatternLine()};
    seat(East).PatternSetName = "Weak two";
    open(East);
    EXPECT_TRUE(test::SaveToGallery(*form, "hand-definition-patterns"));
    form->PatternView()->ShowPage(1);
    EXPECT_TRUE(test::SaveToGallery(*form, "hand-definition-patterns-more"));
    form->PatternView()->ShowPage(2);
    EXPECT_TRUE(test::SaveToGallery(*form, "hand-definition-patterns-pair"));
}

} // namespace
} // namespace rq
