/*
 * Turns a deal file's bytes into UTF-8 lines and the places where joined files begin.
 * DealFileLines decodes each part between byte order marks and notes the join offsets and the
 * first doubtful UTF-16 place. It then maps those offsets to lines through lineStarts. JoinsOnLine
 * and JoinedFilePieces read the places back line by line. LoadDealFileLines adds reading the file,
 * refusing mail headers and the user's notices.
 */
#include "files/deal_file_text.h"

#include "engine/ascii_text.h"
#include "engine/file_utilities.h"
#include "engine/text_encoding.h"
#include "engine/text_parts.h"
#include "files/mail_text.h"
#include "files/pbn_import_tokens.h"
#include "resources/format_text.h"
#include "resources/texts.h"

#include <algorithm>

namespace rq {
namespace {

// Where each line of `text` begins, as SplitTextLines splits it.
std::vector<std::size_t> lineStarts(std::string_view text) {
    // An empty text gives no start; each line end is skipped by its LineEndLength.
    std::vector<std::size_t> starts;
    for (std::size_t start = 0; start < text.size();) {
        starts.push_back(start);
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) break;
        start = end + LineEndLength(text, end);
    }
    return starts;
}

} // namespace

std::vector<TTextPlace> JoinsOnLine(const std::vector<TTextPlace>& joinedFiles, std::size_t line) {
    // joinedFiles is sorted by line, as DealFileLines builds it, which lower_bound needs.
    const auto first =
        std::lower_bound(joinedFiles.begin(), joinedFiles.end(), line,
                         [](const TTextPlace& place, std::size_t at) { return place.Line < at; });
    std::vector<TTextPlace> places;
    for (auto place = first; place != joinedFiles.end() && place->Line == line; ++place)
        places.push_back(*place);
    return places;
}

bool NewEncodingAt(const std::vector<TTextPlace>& joinedFiles, std::size_t line) {
    const std::vector<TTextPlace> places = JoinsOnLine(joinedFiles, line);
    // Only the first place on the line counts, and only at column 0.
    return !places.empty() && places.front().Column == 0 && places.front().NewEncoding;
}

TDealFileLines DealFileLines(std::string_view bytes) {
    std::string text;
    // Where each joined file begins in the text, and whether its encoding is
    // another; one that holds nothing, or follows none, begins nothing.
    std::vector<std::pair<std::size_t, bool>> joins;
    std::optional<std::size_t> doubtful;
    TTextEncoding before = TTextEncoding::Unmarked;
    for (const TTextPart& part : SplitAtByteOrderMarks(bytes)) {
        // 8-bit text is one encoding, with a UTF-8 mark or without.
        const bool newEncoding =
            part.Encoding != before && (IsUtf16(part.Encoding) || IsUtf16(before));
        before = part.Encoding;
        // The first part with text begins no join. Parts meeting at one offset, as after a part
        // that decoded to nothing, share one join with their flags or-ed.
        if (!text.empty()) {
            if (joins.empty() || joins.back().first != text.size())
                joins.push_back({text.size(), newEncoding});
            else
                joins.back().second = joins.back().second || newEncoding;
        }
        if (part.DoubtfulFrom != std::string_view::npos && !doubtful)
            doubtful =
                text.size() +
                DecodeTextPart({part.Bytes.substr(0, part.DoubtfulFrom), part.Encoding}).size();
        text += DecodeTextPart(part);
    }
    // A join at the very end would begin a file holding nothing.
    if (!joins.empty() && joins.back().first == text.size()) joins.pop_back();

    TDealFileLines file;
    SplitTextLines(text, file.Lines);
    const std::vector<std::size_t> starts = lineStarts(text);
    const auto lineAt = [&starts](std::size_t at) {
        // The line is the one with the last start at or before the offset.
        const auto after = std::upper_bound(starts.begin(), starts.end(), at);
        return static_cast<std::size_t>(after - starts.begin()) - 1;
    };
    for (const auto& [at, newEncoding] : joins) {
        const std::size_t line = lineAt(at);
        // A file that begins inside a line end begins where its line ends.
        file.JoinedFiles.push_back(
            {line, std::min(at - starts[line], file.Lines[line].size()), newEncoding});
    }
    // Made 1-based; a place at the text's end is not told.
    if (doubtful && *doubtful < text.size()) file.DoubtfulUtf16From = lineAt(*doubtful) + 1;
    return file;
}

std::vector<TLinePiece> JoinedFilePieces(std::string_view line,
                                         const std::vector<TTextPlace>& joins, bool inComment) {
    std::vector<TLinePiece> pieces;
    std::size_t start = 0;
    bool newEncoding = false;
    for (const TTextPlace& join : joins) {
        const std::string_view before = line.substr(start, join.Column - start);
        const TPbnLine scan = ScanPbnLine(Trim(before), inComment);
        // A same-encoding join inside an unclosed tag or comment cuts nothing; start stays where
        // it is, so the next scan covers this text too.
        if (!join.NewEncoding && !scan.InRemark && (scan.InComment || scan.Unclosed)) continue;
        pieces.push_back({before, newEncoding, IsBlank(line.substr(0, start))});
        start = join.Column;
        newEncoding = join.NewEncoding;
        // The new file opens inside no comment.
        inComment = false;
    }
    // The last piece always follows, so a line with no joins gives the whole line as one piece.
    pieces.push_back({line.substr(start), newEncoding, IsBlank(line.substr(0, start))});
    return pieces;
}

bool EndsInSoftBreak(std::string_view line) {
    return TrimEnd(line).ends_with('=');
}

std::string SoftBreakNotice(std::size_t line, const std::string& fileName) {
    return FormatText(Tx(TextId::fs_mailsoftbreak), {std::to_string(line), fileName});
}

void AddNotice(std::string& notice, const std::string& text) {
    notice += (notice.empty() ? "" : "\n\n") + text;
}

bool LoadDealFileLines(TDealFileLines& file, std::string& notice,
                       const std::filesystem::path& fileName, std::string& error) {
    // Both outputs are cleared first and the lines are moved in only on success, so a failure
    // leaves `file` empty.
    file = {};
    notice.clear();
    std::string bytes;
    if (!ReadFileBytes(bytes, fileName, &error)) return false;
    TDealFileLines read = DealFileLines(bytes);
    read.Name = fileName.filename().string();
    const TMailText mail = ReadMailText(read.Lines);
    if (mail.Refused) {
        error = FormatText(Tx(TextId::fs_mailsource), {read.Name});
        return false;
    }
    if (read.DoubtfulUtf16From)
        AddNotice(notice, FormatText(Tx(TextId::fs_doubtfulutf16end),
                                     {std::to_string(*read.DoubtfulUtf16From), read.Name}));
    if (mail.EscapeLine)
        AddNotice(notice, FormatText(Tx(TextId::fs_mailescapes),
                                     {std::to_string(*mail.EscapeLine), read.Name}));
    file = std::move(read);
    return true;
}

} // namespace rq
