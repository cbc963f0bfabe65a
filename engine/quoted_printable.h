#pragma once
// Quoted-printable, the transfer encoding of mail text, which a file saved
// from a mail's source keeps: "=" and two hex digits stand for one byte
// ("=C3=A9" for "é", "=3D" for "="; some mail programs write small letters),
// and an "=" at the end of a line (blanks may follow it) joins the line to
// the next (a soft break).
//
// An ordinary text holds "=" too: "4S=" (made exactly) at a line end, "=1="
// (a note of an auction), "1NT=15-17", "2N=BAL". So a text is taken for mail
// text only on signs no ordinary text gives: escapes that are UTF-8 letters,
// an escaped "=" that follows no call, or soft breaks that cut a value which
// reads only joined (the reader of the file's kind judges those).

#include <string>
#include <string_view>
#include <vector>

namespace rq {

// What the "=" of a text are.
struct TQuotedPrintableMarks {
    // Runs of escapes that stand for UTF-8 characters beyond ASCII ("=C3=A9").
    int Letters = 0;
    // Escapes of "=" ("=3D") that follow no call ("3C=3D" may be a text's own).
    int Equals = 0;
    // An "=" that ends its line: a soft break, or a text's own ("4S=").
    int SoftBreaks = 0;
    // An "=" that is neither an escape nor a soft break; an escape in small
    // letters is one beside escapes in capitals, unless letters are escaped
    // in small letters.
    int Others = 0;
    // A mail header names the encoding: "Content-Transfer-Encoding:
    // quoted-printable".
    bool Header = false;
    // The lines (0-based) that end in "=" inside a word ("Morgan-Pry=" then
    // "ce"), as mail text may cut a word, but a call's "=" ("4H=") never.
    std::vector<int> WordCuts;
};
TQuotedPrintableMarks ReadQuotedPrintableMarks(std::string_view bytes);

enum class TQuotedPrintable {
    // Read as it stands: nothing of the text is unmistakably mail text.
    None,
    // Mail text: a sign of it, and every "=" in it is an escape or a soft
    // break.
    Whole,
    // A mail's source: a header line names the encoding, or escapes that
    // are UTF-8 letters stand beside an "=" that is none. Read as it stands
    // or decoded, only part of it would be read right.
    Mixed,
};

// What a text with these marks is; `cutsReadJoined`: its soft breaks that
// cut a value which reads only joined (a tag left open, a call, a card).
TQuotedPrintable QuotedPrintableForm(const TQuotedPrintableMarks& marks, int cutsReadJoined);

// The bytes the text stands for: escapes decoded (in capitals or small
// letters), lines joined where an "=" ends them, blanks at the end of the
// other lines dropped (mail transport adds them). An "=" that is neither
// stays as it is.
std::string DecodeQuotedPrintable(std::string_view bytes);

} // namespace rq
