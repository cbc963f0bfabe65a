#pragma once
// A deal file that a mail program wrote: a mail's source, or an attachment as
// mail carries it (quoted-printable: "=" and two hex digits stand for a byte,
// "=C3=A9" for "é", "=3D" for "=", and a line that ends in "=" goes on in the
// next). Such a file is read as written and nothing of it is decoded: an
// ordinary file holds "=" too ("4S=", "1NT=15-17", "=1=", "420 =" at a line
// end), and every rule that guessed which "=" were escapes or soft breaks
// rewrote or refused some ordinary file. It is told, and refused only where
// it plainly is a mail: a mail's headers at its top.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace rq {

struct TMailText {
    // The file begins with a mail's headers (a MIME-Version or a
    // Content-Transfer-Encoding among them): nothing of it is to be read.
    bool Refused = false;
    // The first line (1-based) that holds an escape of a character beyond
    // ASCII, a letter or the first byte of one ("=E9", "=C3=A9"), or of "="
    // ("=3D"); in capitals, as mail programs write them.
    std::optional<std::size_t> EscapeLine;
};

TMailText ReadMailText(const std::vector<std::string>& lines);

} // namespace rq
