#include "files/deal_file_text.h"

#include "engine/ascii_text.h"
#include "engine/file_utilities.h"
#include "engine/quoted_printable.h"
#include "engine/text_encoding.h"
#include "files/lin_words.h"
#include "files/pbn_import_tokens.h"
#include "resources/format_text.h"
#include "resources/texts.h"

namespace rq {
namespace {

std::string withoutByteOrderMarks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(kJoinedFileMark); at != std::string_view::npos;
         at = text.find(kJoinedFileMark, start)) {
        out += text.substr(start, at - start);
        start = at + kJoinedFileMark.size();
    }
    out += text.substr(start);
    return out;
}

// A line that ends in an "=" (blanks may follow): the text before the "=".
std::optional<std::string> beforeSoftBreak(std::string_view line) {
    std::string text = TrimEnd(line);
    if (!text.ends_with('=')) return std::nullopt;
    text.pop_back();
    return text;
}

// Line `index` joined to the lines after it where an "=" ends it.
std::string joinedLine(const std::vector<std::string>& lines, std::size_t index) {
    std::string joined;
    for (std::size_t i = index; i < lines.size(); ++i) {
        const std::optional<std::string> cut = beforeSoftBreak(lines[i]);
        if (!cut || i + 1 == lines.size()) {
            joined += lines[i];
            break;
        }
        joined += *cut;
    }
    return joined;
}

bool isCallOrCard(std::string_view token) {
    return NormalizeCall(token) || NormalizeCard(token);
}

// A call or a card cut in two at the end of `cut`: "2" then "NT", "S" then "4".
bool cutsCallOrCard(std::string_view cut, std::string_view next) {
    const std::vector<std::string_view> before = PbnTokens(cut);
    const std::vector<std::string_view> after = PbnTokens(next);
    if (before.empty() || after.empty() || cut.back() == ' ' || next.front() == ' ') return false;
    return !isCallOrCard(before.back()) && !isCallOrCard(after.front()) &&
           isCallOrCard(std::string(before.back()) + std::string(after.front()));
}

// The lines of a PBN file that an "=" at their end cuts where the text reads
// only joined: a tag left open that the joined line closes, a call or a card
// of an auction or a play. None where a line end of another kind leaves a tag
// open: then the file was cut by a wrap, not by mail.
int pbnCutsReadJoined(const std::vector<std::string>& lines) {
    int cuts = 0;
    bool inComment = false;
    // The lines after an Auction or Play tag, up to the next tag or empty line.
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = Trim(lines[i]);
        const TPbnLine scan = ScanPbnLine(line, inComment);
        if (const std::optional<std::string> cut = beforeSoftBreak(line);
            cut && i + 1 < lines.size()) {
            if (scan.Unclosed) {
                if (!ScanPbnLine(Trim(joinedLine(lines, i)), inComment).Unclosed) ++cuts;
            } else if (inSection && cutsCallOrCard(*cut, lines[i + 1])) {
                ++cuts;
            }
        } else if (scan.Unclosed) {
            return 0;
        }
        inComment = scan.InComment;
        for (const TPbnItem& item : scan.Items)
            if (item.IsTag() && !SameText(item.Name, "Note"))
                inSection = SameText(item.Name, "Auction") || SameText(item.Name, "Play");
        if (line.empty() && !inComment) inSection = false;
    }
    return cuts;
}

// The lines of a LIN file that an "=" at their end cuts where the text reads
// only joined: a value of a shape of its own (a call, a card, a deal, ...)
// that fits its tag only joined ("mb|=" then "p|", "pc|S=" then "4|"), or a
// tag name ("m=" then "b|", "|=" then "mb|"), where no "=" stands in LIN.
int linCutsReadJoined(const std::vector<std::string>& lines) {
    int cuts = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::optional<std::string> cut = beforeSoftBreak(lines[i]);
        const std::size_t bar = cut ? cut->rfind('|') : std::string::npos;
        if (bar == std::string::npos) continue;
        const std::string& next = lines[i + 1];
        const std::size_t nextBar = next.find('|');
        const std::string text = cut->substr(bar + 1);
        const std::string rest = next.substr(0, nextBar);
        // The text between the last two bars: the tag name the cut text is
        // the value of, or a value, after which a name stands.
        const std::size_t before = bar == 0 ? std::string::npos : cut->rfind('|', bar - 1);
        const std::size_t nameAt = before == std::string::npos ? 0 : before + 1;
        const std::string name =
            AsciiLower(Trim(std::string_view(*cut).substr(nameAt, bar - nameAt)));
        if (IsLinTagName(name)) {
            if (LinValueHasShape(name) && LinValueFits(name, text + rest) &&
                !LinValueFits(name, text + "=" + rest))
                ++cuts;
        } else if (nextBar != std::string::npos && IsLinTagName(AsciiLower(text + rest))) {
            ++cuts;
        }
    }
    return cuts;
}

// Counts the lines of a text as it grows.
class TLineCount {
public:
    // The 1-based line the text's end stands on.
    int LineAtEnd(std::string_view text) {
        for (; at_ < text.size(); ++at_)
            if (const std::size_t end = LineEndLength(text, at_); end > 0) {
                ++lineEnds_;
                at_ += end - 1;
            }
        return lineEnds_ + 1;
    }

private:
    std::size_t at_ = 0;
    int lineEnds_ = 0;
};

} // namespace

std::optional<TDealFileText> DealFileText(std::string_view bytes, TDealFileKind kind) {
    TDealFileText file;
    TLineCount lines;
    bool first = true;
    for (const TTextPart& part : SplitAtByteOrderMarks(bytes)) {
        if (!first && kind == TDealFileKind::Pbn) file.Text += kJoinedFileMark;
        first = false;
        if (part.Encoding == TTextEncoding::Utf16LE || part.Encoding == TTextEncoding::Utf16BE) {
            file.Text += withoutByteOrderMarks(DecodeTextPart(part));
            continue;
        }
        // Each joined file is mail text or not on its own signs.
        const TQuotedPrintableMarks marks = ReadQuotedPrintableMarks(part.Bytes);
        int cuts = 0;
        if (marks.SoftBreaks > 0 && marks.Others == 0) {
            std::vector<std::string> partLines;
            SplitTextLines(part.Bytes, partLines);
            cuts = kind == TDealFileKind::Pbn ? pbnCutsReadJoined(partLines)
                                              : linCutsReadJoined(partLines);
        }
        switch (QuotedPrintableForm(marks, cuts)) {
        case TQuotedPrintable::Mixed:
            return std::nullopt;
        case TQuotedPrintable::Whole:
            file.MailText = true;
            file.Text +=
                withoutByteOrderMarks(DecodeUnmarkedText(DecodeQuotedPrintable(part.Bytes)));
            break;
        case TQuotedPrintable::None:
            if (!marks.WordCuts.empty()) {
                const int firstLine = lines.LineAtEnd(file.Text);
                for (int cut : marks.WordCuts)
                    file.WordCutLines.push_back(firstLine + cut);
            }
            file.Text += withoutByteOrderMarks(DecodeTextPart(part));
            break;
        }
    }
    return file;
}

std::vector<std::string_view> JoinedFilePieces(std::string_view line) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = line.find(kJoinedFileMark); at != std::string_view::npos;
         at = line.find(kJoinedFileMark, start)) {
        pieces.push_back(line.substr(start, at - start));
        start = at + kJoinedFileMark.size();
    }
    pieces.push_back(line.substr(start));
    return pieces;
}

std::string DealFileNotice(const TDealFileText& text, const std::string& fileName) {
    std::string notice;
    if (text.MailText) notice = FormatText(Tx(TextId::fs_mailtext), {fileName});
    if (!text.WordCutLines.empty()) {
        std::string lines;
        for (int line : text.WordCutLines)
            lines += (lines.empty() ? "" : ", ") + std::to_string(line);
        notice += (notice.empty() ? "" : "\n\n") +
                  FormatText(Tx(TextId::fs_mailwordcut), {lines, fileName});
    }
    return notice;
}

bool LoadDealFileLines(std::vector<std::string>& lines, std::string& notice,
                       const std::filesystem::path& fileName, TDealFileKind kind,
                       std::string& error) {
    lines.clear();
    notice.clear();
    std::string bytes;
    if (!ReadFileBytes(bytes, fileName, &error)) return false;
    const std::optional<TDealFileText> text = DealFileText(bytes, kind);
    const std::string name = fileName.filename().string();
    if (!text) {
        error = FormatText(Tx(TextId::fs_mailsource), {name});
        return false;
    }
    SplitTextLines(text->Text, lines);
    notice = DealFileNotice(*text, name);
    return true;
}

} // namespace rq
