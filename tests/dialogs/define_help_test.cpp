/*
 * Checks that the pattern view's help marks and the form's help action each report a link number
 * through OnHelp: HelpPanel2 gives 2, HelpPanel5 gives 5 and the action 6.
 */
#include "define_form_fixture.h"

#include <QAction>
#include <QPushButton>

namespace rq {
namespace {

using DefineHelp = test::DefineFormFixture;

TEST_F(DefineHelp, HelpMarksOpenTheLinkOfTheirTag) {
    std::vector<int> links;
    form->OnHelp = [&](int link) { links.push_back(link); };
    seat(West).UsePatterns = true;
    open(West);
    QTest::mouseClick(child<QPushButton>("HelpPanel2"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("HelpPanel5"), Qt::LeftButton);
    child<QAction>("HelpButton")->trigger();
    EXPECT_EQ(links, (std::vector<int>{2, 5, 6}));
}

} // namespace
} // namespace rq
