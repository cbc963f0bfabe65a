#include "resources/texts.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace rq {
namespace {

TEST(Texts, EnglishByDefaultAndTranslationOverridesOnlyItsKeys) {
    ResetTranslation();
    EXPECT_EQ(Tx(TextId::sb_cannotcreate), "Cannot create");
    EXPECT_EQ(TextKey(TextId::sb_cannotcreate), "sb_cannotcreate");

    test::TempDir dir;
    {
        std::ofstream out(dir / "rodizi-quillon.de.txt");
        out << "# comment\r\nsb_cannotcreate=Kann nicht\\nanlegen\r\nno_such_key=x\r\n";
    }
    EXPECT_TRUE(SelectTranslation(dir.path(), "de"));
    EXPECT_EQ(Tx(TextId::sb_cannotcreate), "Kann nicht\nanlegen");
    EXPECT_EQ(Tx(TextId::sb_recovery), EnglishText(TextId::sb_recovery));

    EXPECT_FALSE(SelectTranslation(dir.path(), "fr")); // no file: English again
    EXPECT_EQ(Tx(TextId::sb_cannotcreate), "Cannot create");
    ResetTranslation();
}

} // namespace
} // namespace rq
