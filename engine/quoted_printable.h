#pragma once
// Quoted-printable, the transfer encoding of mail text, which a file saved
// from a mail's source keeps: "=" and two hex digits in capitals stand for
// one byte ("=C3=A9" for "é", "=3D" for "="), and an "=" at the end of a
// line (blanks may follow it) joins the line to the next.

#include <string>
#include <string_view>

namespace rq {

enum class TQuotedPrintable {
    // Nothing of the text is written so: it is read as it stands.
    None,
    // The whole text is written so: every "=" in it is an escape or joins
    // lines, and some "=" stands for a letter beyond ASCII or for "=", or
    // joins lines twice at least.
    Whole,
    // A mail's source: a header line names the encoding, or escapes that
    // are UTF-8 letters beyond ASCII stand beside an "=" that is none. Read
    // as it stands or decoded, only part of it would be read right.
    Mixed,
};

TQuotedPrintable QuotedPrintableForm(std::string_view bytes);

// The bytes the text stands for: escapes decoded, lines joined where an "="
// ends them, blanks at the end of the other lines dropped (mail transport
// adds them). An "=" that is neither stays as it is.
std::string DecodeQuotedPrintable(std::string_view bytes);

} // namespace rq
