#include "files/deal_file_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace rq {
namespace {

// What both deal file readers read of a file's bytes: byte order marks are
// no text; a file written quoted-printable as a whole is decoded, and a
// mail's source that can be read only in part is refused (nothing).
TEST(DealFileText, MarksAndMailTextAreReadAsTheFileMeantThem) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"a mark at the start", "\xEF\xBB\xBFqx|o1|\n", "qx|o1|\n"},
        {"files joined with their marks, with and without a line end between",
         "\xEF\xBB\xBFqx|o1|\r\n\xEF\xBB\xBFqx|o2|\xEF\xBB\xBFqx|o3|", "qx|o1|\r\nqx|o2|qx|o3|"},
        {"utf-16 files joined with their marks",
         std::string("\xFF\xFE"
                     "a\0\n\0\xFF\xFE"
                     "b\0",
                     10),
         "a\nb"},
        {"quoted-printable", "pn|Ren=C3=A9,W|ah|Board=\r\n 3|an|=3D1=3D|\r\n",
         "pn|Ren\xC3\xA9,W|ah|Board 3|an|=1=|\r\n"},
        // Blanks at the end of a line are the mail's; "=20" is the text's.
        {"quoted-printable from Windows-1252", "[West \"Ren=E9\"]  \n[North \"Di=20\"]\n",
         "[West \"Ren\xC3\xA9\"]\n[North \"Di \"]\n"},
        {"quoted-printable lines joined twice, nothing else", "qx|o1|md|3S=\nAK|ah|Bo=\nard 1|\n",
         "qx|o1|md|3SAK|ah|Board 1|\n"},
        // An "=" at one line end may be a value's own, cut there by a wrap;
        // "=15" stands for no character of a text.
        {"one = at a line end", "an|1NT=\n15-17|\n", "an|1NT=\n15-17|\n"},
        {"an = at two line ends and one before digits",
         "an|1NT=\n15-17|an|2NT=\n20-21|an|3NT=15|\n",
         "an|1NT=\n15-17|an|2NT=\n20-21|an|3NT=15|\n"},
        {"notes of an auction", "1S =1= Pass =12= 2S =3D=\n", "1S =1= Pass =12= 2S =3D=\n"},
        {"an = before digits", "an|1NT=15-17|\n", "an|1NT=15-17|\n"},
        {"hex digits in small letters", "pn|Ren=c3=a9|\n", "pn|Ren=c3=a9|\n"},
        {"a mail's source with its headers",
         "Content-Type: text/plain; charset=\"utf-8\"\n"
         "Content-Transfer-Encoding: quoted-printable\n\npn|Ren=C3=A9|\n",
         std::nullopt},
        {"letters written so beside an = that is none", "[West \"Ren=C3=A9\"]\n1S =1= Pass\n",
         std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DealFileText(c.bytes), c.text) << c.name;
}

} // namespace
} // namespace rq
