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

// A translation typed in an editor may carry a byte order mark and
// Windows-1252 letters; its texts are valid UTF-8 all the same.
TEST(Texts, ATranslationIsDecodedAsAnyOutsideText) {
    test::TempDir dir;
    std::ofstream(dir / "rodizi-quillon.de.txt", std::ios::binary)
        << "\xEF\xBB\xBFsb_cannotcreate=Kann nicht \xFC"
           "ber \xC3\xBC"
           "ber\r\n";
    EXPECT_TRUE(SelectTranslation(dir.path(), "de"));
    EXPECT_EQ(Tx(TextId::sb_cannotcreate), "Kann nicht \xC3\xBC"
                                           "ber \xC3\xBC"
                                           "ber");
    ResetTranslation();
}

} // namespace
} // namespace rq
