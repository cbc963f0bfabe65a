/*
 * Reads PBN text at the level of lines and tokens and maps its values to one normal form, with
 * nullopt for whatever cannot be read. ScanPbnLine splits a line into tags and free text, handling
 * "{" comments and ";" or "%" remarks. It hands its `InComment` result to the next line's call, so
 * a comment can span lines. PbnCommentsLeftOpen runs that scan over every line, file by joined
 * file, to find comments no "}" closes. PbnSectionTokenCut decides whether a final "=" cuts a call
 * or card across two lines. The Normalize functions turn contracts, calls, cards, dates,
 * vulnerability, seats, results and IMP scores into the forms the importer stores.
 */
#include "files/pbn_import_tokens.h"

#include "engine/ascii_text.h"
#include "engine/date_text.h"
#include "engine/deal_text.h"
#include "engine/numbers.h"

#include <algorithm>
#include <cctype>

namespace rq {
namespace {

// Upper case, the first "NT" as "N" and the first "PASS" as "P".
std::string shortCallForm(std::string_view text) {
    // Upper-casing first lets "nt", "Pass" and the like match; only the first "NT" and the first
    // "PASS" are replaced, so "1nt" becomes "1N".
    std::string upper = AsciiUpper(text);
    if (const auto nt = upper.find("NT"); nt != std::string::npos) upper.replace(nt, 2, "N");
    if (const auto pass = upper.find("PASS"); pass != std::string::npos)
        upper.replace(pass, 4, "P");
    return upper;
}

bool isBid(std::string_view text) {
    // Only the first two characters are checked; callers limit the length themselves
    // (NormalizeCall to 2, NormalizeContract to at most 4).
    return text.size() >= 2 && text[0] >= '1' && text[0] <= '7' &&
           std::string_view("CDHSN").find(text[1]) != std::string_view::npos;
}

// The number at the start of `text` (after blanks): sign, digits, one point.
double leadingNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsSpaceOrTab(text[at]))
        ++at;
    std::string number;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) number += text[at++];
    // A comma counts as the decimal point only when the text has no '.' at all: "12,5" gives 12.5,
    // but in "1,234.5" the comma stops the number and the result is 1.
    const bool comma = text.find('.') == std::string_view::npos;
    while (at < text.size() &&
           (IsAsciiDigit(text[at]) || text[at] == '.' || (comma && text[at] == ','))) {
        number += text[at] == ',' ? '.' : text[at];
        ++at;
    }
    double value = 0;
    // Text that TextToReal refuses gives 0 rather than a fault.
    return TextToReal(number, value) ? value : 0;
}

// The position of the "]" that follows `from` after blanks, or npos.
std::size_t bracketAfter(std::string_view line, std::size_t from) {
    while (from < line.size() && IsSpaceOrTab(line[from]))
        ++from;
    return from < line.size() && line[from] == ']' ? from : std::string_view::npos;
}

// A value whose inner quotes are not escaped (Joe "the Ace" Bloggs) ends at
// the first quote, read from `from`, that a "]" closes and that leaves the rest
// of the line as more tags, a comment or nothing; failing that at the last
// quote before a "]". npos when no quote is followed by a "]".
std::size_t unescapedClosingQuote(std::string_view line, std::size_t from) {
    // Example: in [Name "Joe "the Ace" Bloggs"] the quotes after Joe, before the and after Ace
    // have no "]" after them, so the last quote is returned.
    std::size_t last = std::string_view::npos;
    for (std::size_t quote = line.find('"', from); quote != std::string_view::npos;
         quote = line.find('"', quote + 1)) {
        const std::size_t bracket = bracketAfter(line, quote + 1);
        if (bracket == std::string_view::npos) continue;
        std::size_t next = bracket + 1;
        while (next < line.size() && IsSpaceOrTab(line[next]))
            ++next;
        // A quote whose "]" is followed by anything else, as in [A "x"] junk "y"], is kept only as
        // the fallback; there the quote before y wins and the value becomes x"] junk "y.
        if (next == line.size() ||
            std::string_view("[{;").find(line[next]) != std::string_view::npos)
            return quote;
        last = quote;
    }
    return last;
}

// Every "=" of `token` is one of a note reference "=k=", k digits.
bool wholeNoteReferences(std::string_view token) {
    // "=12=" passes, while "=1", "==" and "=a=" fail; a token without any "=" passes.
    for (std::size_t open = token.find('='); open != std::string_view::npos;) {
        const std::size_t close = token.find('=', open + 1);
        if (close == std::string_view::npos || close == open + 1) return false;
        for (std::size_t at = open + 1; at < close; ++at)
            if (!IsAsciiDigit(token[at])) return false;
        open = token.find('=', close + 1);
    }
    return true;
}

// A token an auction (`auction`) or a play reads as it stands: a call or a
// card, an end mark, a seat without call or card, or annotations alone.
bool wholeSectionToken(std::string_view token, bool auction) {
    // A token with a broken "=" reference is never whole, so PbnSectionTokenCut may treat it as
    // the first half of a cut token.
    if (!wholeNoteReferences(token)) return false;
    const std::string core = AsciiUpper(SplitPbnToken(token).Core);
    // An empty core means annotations alone, such as "!" or "=1=".
    if (core.empty()) return true;
    if (auction)
        return core == "-" || core == "+" || core == "*" || core == "AP" ||
               NormalizeCall(core).has_value();
    // In a play, a core made only of '-', '+' and '*' counts as whole, and so does any readable
    // card.
    return core.find_first_not_of("-+*") == std::string::npos || NormalizeCard(core).has_value();
}

} // namespace

std::size_t PbnClosingQuote(std::string_view text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i) {
        // The character after a backslash is skipped, so \" never closes the value; a trailing
        // backslash makes the loop end with npos.
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i;
    }
    return std::string_view::npos;
}

std::string PbnUnescape(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() &&
            (value[i + 1] == '"' || value[i + 1] == '\\'))
            ++i;
        out += value[i];
    }
    return out;
}

TPbnTagScan ScanPbnTag(std::string_view line, std::size_t open) {
    TPbnTagScan tag;
    // `open` is the index of the '['; blanks may stand before and after the name.
    std::size_t j = open + 1;
    while (j < line.size() && IsSpaceOrTab(line[j]))
        ++j;
    while (j < line.size() && !IsSpaceOrTab(line[j]) && line[j] != '"' && line[j] != ']')
        tag.Name += line[j++];
    while (j < line.size() && IsSpaceOrTab(line[j]))
        ++j;
    if (j < line.size() && line[j] == '"') {
        std::size_t close = PbnClosingQuote(line, j + 1);
        const bool quoteClosed = close != std::string_view::npos;
        // An escaped-quote close not followed by "]" falls back to unescapedClosingQuote, as for
        // the inner quotes of Joe "the Ace" Bloggs.
        if (close == std::string_view::npos ||
            bracketAfter(line, close + 1) == std::string_view::npos)
            close = unescapedClosingQuote(line, j + 1);
        if (close == std::string_view::npos) {
            // NoClosingBracket when a quote did close per the escapes but nothing fitting follows;
            // NoClosingQuote when no quote closes at all.
            tag.Fault = quoteClosed ? TPbnTagFault::NoClosingBracket : TPbnTagFault::NoClosingQuote;
        } else {
            // The value is unescaped even when the fallback chose its end.
            tag.Value = PbnUnescape(line.substr(j + 1, close - j - 1));
            // Both branches found a "]" after `close`, so `j` here is that bracket's position.
            j = bracketAfter(line, close + 1);
        }
    }
    // A tag without value ("[Event]") is closed by its "]".
    if (tag.Fault == TPbnTagFault::None && (j >= line.size() || line[j] != ']'))
        tag.Fault = TPbnTagFault::NoClosingBracket;
    // A missing name wins over any other fault, e.g. [ "x"].
    if (tag.Name.empty()) tag.Fault = TPbnTagFault::NoName;
    // `End` is set only for a good tag: the index just after its "]".
    if (tag.Fault == TPbnTagFault::None) tag.End = j + 1;
    return tag;
}

bool PbnStrayText(std::string_view text) {
    // Blank lines, lines starting with '*' or '%', and <pre> and </pre> wrappers (in any case) are
    // not stray text.
    const std::string trimmed = Trim(text);
    return !trimmed.empty() && trimmed.front() != '*' && trimmed.front() != '%' &&
           !AsciiLower(trimmed).starts_with("<pre>") && AsciiLower(trimmed) != "</pre>";
}

TPbnLine ScanPbnLine(std::string_view line, bool inComment) {
    TPbnLine result;
    result.InComment = inComment;
    // '%' is a remark only in the first column and outside a comment; the whole line then gives no
    // items.
    if (!inComment && line.starts_with('%')) {
        result.InRemark = true;
        return result;
    }
    std::string text;
    // Text between tags becomes one item with an empty name; text that trims to nothing is
    // dropped.
    const auto flush = [&] {
        std::string trimmed = Trim(text);
        if (!trimmed.empty()) result.Items.push_back({{}, std::move(trimmed)});
        text.clear();
    };
    std::size_t i = 0;
    while (i < line.size()) {
        if (result.InComment) {
            const auto close = line.find('}', i);
            // No '}' on this line: the rest is comment, and `InComment` stays true for the next
            // line's call.
            if (close == std::string_view::npos) break;
            result.InComment = result.CommentOpened = false;
            // The space stops the text on either side of the comment from joining: "1S{x}2H" gives
            // "1S 2H".
            text += ' ';
            i = close + 1;
            continue;
        }
        const char c = line[i];
        if (c == '{') {
            // Closing clears `CommentOpened`, so at the end it is true only when a "{" of this
            // line is still open.
            result.InComment = result.CommentOpened = true;
            ++i;
            continue;
        }
        if (c == ';') {
            // The text before the ';' is still flushed after the loop.
            result.InRemark = true;
            break;
        }
        if (c != '[') {
            text += c;
            ++i;
            continue;
        }
        // Text before the tag is flushed first, so the items keep the order of the line.
        flush();
        TPbnTagScan tag = ScanPbnTag(line, i);
        // A faulty tag drops the rest of the line; the items before it are kept.
        if (tag.Fault != TPbnTagFault::None) {
            result.Unclosed = true;
            result.UnclosedName = std::move(tag.Name);
            return result;
        }
        result.Items.push_back({std::move(tag.Name), Trim(tag.Value)});
        i = tag.End;
    }
    flush();
    return result;
}

bool TPbnCommentCuts::Add(std::size_t from, std::size_t until) {
    // An already recorded range is not added again, and false is returned.
    if (std::find(ranges_.begin(), ranges_.end(), std::pair{from, until}) != ranges_.end())
        return false;
    ranges_.push_back({from, until});
    return true;
}

bool TPbnCommentCuts::EndsWith(std::size_t line) const {
    return std::any_of(ranges_.begin(), ranges_.end(), [line](const auto& range) {
        // `until` is exclusive; npos reaches to the end of the lines.
        return range.first <= line && line < range.second;
    });
}

TPbnCommentCuts PbnCommentsLeftOpen(const std::vector<std::string>& lines,
                                    const std::vector<TTextPlace>& joinedFiles) {
    TPbnCommentCuts cuts;
    bool inComment = false;
    std::size_t openedAt = 0;
    // `index` is 0-based into `lines`, and the ranges recorded are in these indexes.
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::vector<TLinePiece> pieces =
            JoinedFilePieces(lines[index], JoinsOnLine(joinedFiles, index), inComment);
        for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
            // Each piece after the first begins a joined file.
            if (piece > 0) {
                // A comment of a line before that runs to the file's end.
                if (inComment && openedAt < index) cuts.Add(openedAt, index);
                // Nothing of the file before carries into the next one.
                inComment = false;
            }
            // Pieces are trimmed first, so a '%' after leading blanks still starts a remark.
            const TPbnLine scan = ScanPbnLine(Trim(pieces[piece].Text), inComment);
            if (scan.CommentOpened) openedAt = index;
            inComment = scan.InComment;
        }
    }
    // A comment still open at the end runs to the end of the last file.
    if (inComment) cuts.Add(openedAt, std::string::npos);
    return cuts;
}

std::optional<std::string> NormalizeContract(std::string_view text) {
    // "3nt x" becomes "3N X" and then "3NX"; only the first blank is removed, so "4S X X" is
    // refused.
    std::string contract = shortCallForm(Trim(text));
    if (const auto blank = contract.find(' '); blank != std::string::npos) contract.erase(blank, 1);
    if (contract == "P") return contract;
    // After the bid, only "X" or "XX" may follow, for at most four characters.
    if (!isBid(contract) || contract.size() > 4) return std::nullopt;
    if (contract.size() >= 3 && contract[2] != 'X') return std::nullopt;
    if (contract.size() == 4 && contract[3] != 'X') return std::nullopt;
    return contract;
}

std::optional<std::string> NormalizeCall(std::string_view token) {
    const std::string call = shortCallForm(token);
    if (call == "P" || call == "X" || call == "XX") return call;
    // "D!" and "R!" are accepted as written; other annotations such as a trailing "!" must be
    // split off before (SplitPbnToken), or the call is refused.
    if (call == "D" || call == "D!" || call == "DBL") return "X";
    if (call == "R" || call == "R!" || call == "RDBL" || call == "REDBL") return "XX";
    if (call.size() == 2 && isBid(call)) return call;
    return std::nullopt;
}

std::optional<std::string> NormalizeCard(std::string_view token) {
    std::string card = AsciiUpper(token);
    // Suit comes first: "s10" becomes "ST"; "AS" is refused.
    if (card.size() == 3 && card.substr(1) == "10") card = card.substr(0, 1) + "T";
    if (card.size() != 2 || std::string_view("CDHS").find(card[0]) == std::string_view::npos ||
        std::string_view("23456789TJQKA").find(card[1]) == std::string_view::npos)
        return std::nullopt;
    return card;
}

std::optional<std::string> NormalizePbnDate(std::string_view text) {
    const std::string date = Trim(text);
    // An empty date is accepted as empty.
    if (date.empty()) return date;
    bool pbnForm = date.size() == 10 && date[4] == '.' && date[7] == '.';
    for (std::size_t i = 0; pbnForm && i < date.size(); ++i)
        if (i != 4 && i != 7 && !IsAsciiDigit(date[i]) && date[i] != '?') pbnForm = false;
    if (pbnForm) {
        const auto part = [&date](std::size_t at) {
            // A part with '?' gives -1, so an unknown month or day passes the range check.
            return IsAsciiDigit(date[at]) && IsAsciiDigit(date[at + 1])
                       ? (date[at] - '0') * 10 + date[at + 1] - '0'
                       : -1;
        };
        const int month = part(5), day = part(8);
        // A PBN-form date with month 13 or day 00 is refused without trying DateFromText.
        if (month == 0 || month > 12 || day == 0 || day > 31) return std::nullopt;
        return date;
    }
    // Other forms go to DateFromText, which gives an empty string when it finds no date.
    std::string found = DateFromText(date);
    if (found.empty()) return std::nullopt;
    return found;
}

std::optional<std::string> NormalizeVulnerable(std::string_view text) {
    // No trimming here; callers pass trimmed text (PbnValueFits does).
    const std::string lower = AsciiLower(text);
    if (lower == "none" || lower == "love" || lower == "-") return "None";
    if (lower == "ns") return "NS";
    if (lower == "ew") return "EW";
    if (lower == "all" || lower == "both") return "All";
    return std::nullopt;
}

std::optional<std::string> NormalizeSeat(std::string_view text) {
    std::string seat = AsciiUpper(text);
    if (seat.size() != 1 || std::string_view("NESW").find(seat[0]) == std::string_view::npos)
        return std::nullopt;
    return seat;
}

std::optional<int> NormalizeResult(std::string_view text) {
    int tricks = 0;
    if (!TryTextToInt(text, tricks) || tricks < 0 || tricks > 13) return std::nullopt;
    return tricks;
}

bool PbnValueFits(tPBNKey key, std::string_view text) {
    const std::string value = Trim(text);
    // An unknown value, empty or "?", fits any tag.
    if (value.empty() || value == "?") return true;
    switch (key) {
    case tpBoard: {
        int number = 0;
        // A board value that is not a whole number fits, since the game then has no number; only
        // whole numbers below 1 are refused, e.g. "0".
        return !TryTextToInt(value, number) || number >= 1;
    }
    case tpVulnerable:
        return NormalizeVulnerable(value).has_value();
    case tpDeclarer:
    case tpDealer:
        return NormalizeSeat(value).has_value();
    case tpResult:
        return NormalizeResult(value).has_value();
    case tpContract:
        return NormalizeContract(value).has_value();
    case tpDeal:
        return ReadPbnDeal(value).Fault == TDealFault::None;
    default:
        return true;
    }
}

TPbnToken SplitPbnToken(std::string_view token) {
    TPbnToken result;
    for (std::size_t i = 0; i < token.size(); ++i) {
        const char c = token[i];
        if (c == '=') {
            const auto close = token.find('=', i + 1);
            const std::string_view number = token.substr(
                i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1);
            int k = 0;
            // A reference whose digits do not read as an int gives no note but still goes into
            // `Marks`.
            if (TryTextToInt(number, k)) result.Notes.push_back(k);
            result.Marks +=
                token.substr(i, close == std::string_view::npos ? close : close - i + 1);
            // An "=" with no closing "=" puts the rest of the token into `Marks` and ends the
            // split.
            if (close == std::string_view::npos) break;
            i = close;
        } else if (c == '$') {
            result.Marks += c;
            while (i + 1 < token.size() && IsAsciiDigit(token[i + 1]))
                result.Marks += token[++i];
        } else if (c != '!' && c != '?') {
            result.Core += c;
        } else {
            result.Marks += c;
        }
    }
    return result;
}

std::vector<std::string_view> PbnTokens(std::string_view text) {
    // Only blanks and tabs separate tokens.
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsSpaceOrTab(text[at]))
            ++at;
        std::size_t end = at;
        while (end < text.size() && !IsSpaceOrTab(text[end]))
            ++end;
        if (end > at) tokens.push_back(text.substr(at, end - at));
        at = end;
    }
    return tokens;
}

// True only when the line's last item is text, with no comment, remark or faulty tag open, and the
// next line begins directly with section text.
bool PbnSectionTokenCut(std::string_view line, const TPbnLine& scan, bool auction,
                        std::string_view nextLine) {
    // The "=" ends the line, not only the token: a comment may follow that.
    if (!EndsInSoftBreak(line) || scan.Items.empty() || scan.Items.back().IsTag() ||
        scan.InComment || scan.InRemark || scan.Unclosed)
        return false;
    // What the next line begins with joins the token only where it is text
    // of the section: a blank ends the token, and an empty line, a tag, a
    // comment or a remark complete nothing of it.
    if (nextLine.empty() || IsSpaceOrTab(nextLine.front()) ||
        std::string_view("[{;%").find(nextLine.front()) != std::string_view::npos)
        return false;
    // Example: the play token "S=" before a line starting "A" is cut, since "S=" is not whole;
    // "2H=1=" is a whole note reference and is not cut; a lone "=" is too short.
    const std::vector<std::string_view> tokens = PbnTokens(scan.Items.back().Value);
    // An "=" after a blank cuts no token in two.
    return !tokens.empty() && tokens.back().size() > 1 && tokens.back().ends_with('=') &&
           !wholeSectionToken(tokens.back(), auction);
}

double NormalizeScoreIMP(std::string_view text, bool declarerEastWest) {
    const std::string upper = AsciiUpper(text);
    // "NS" is looked for before "EW"; a number after "EW" is negated, so the result is always from
    // North-South's side: "EW 3.5" gives -3.5.
    if (const auto ns = upper.find("NS"); ns != std::string::npos)
        return leadingNumber(std::string_view(upper).substr(ns + 2));
    if (const auto ew = upper.find("EW"); ew != std::string::npos)
        return 0.0 - leadingNumber(std::string_view(upper).substr(ew + 2));
    const double value = leadingNumber(upper);
    // Without a side mark, the number belongs to the declarer; `0.0 - value` gives +0.0 rather
    // than -0.0 for a zero score.
    return declarerEastWest ? 0.0 - value : value;
}

} // namespace rq
