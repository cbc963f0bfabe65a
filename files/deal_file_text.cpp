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

std::vector<std::size_t> JoinsOnLine(const std::vector<TTextPlace>& joinedFiles, std::size_t line) {
    std::vector<std::size_t> columns;
    const auto first =
        std::lower_bound(joinedFiles.begin(), joinedFiles.end(), line,
                         [](const TTextPlace& place, std::size_t at) { return place.Line < at; });
    for (auto place = first; place != joinedFiles.end() && place->Line == line; ++place)
        columns.push_back(place->Column);
    return columns;
}

TDealFileLines DealFileLines(std::string_view bytes) {
    std::string text;
    // Where each joined file begins in the text; one that holds nothing, or
    // follows none, begins nothing.
    std::vector<std::size_t> joins;
    std::optional<std::size_t> doubtful;
    for (const TTextPart& part : SplitAtByteOrderMarks(bytes)) {
        if (!text.empty() && (joins.empty() || joins.back() != text.size()))
            joins.push_back(text.size());
        if (part.DoubtfulFrom != std::string_view::npos && !doubtful)
            doubtful =
                text.size() +
                DecodeTextPart({part.Bytes.substr(0, part.DoubtfulFrom), part.Encoding}).size();
        text += DecodeTextPart(part);
    }
    if (!joins.empty() && joins.back() == text.size()) joins.pop_back();

    TDealFileLines file;
    SplitTextLines(text, file.Lines);
    const std::vector<std::size_t> starts = lineStarts(text);
    const auto lineAt = [&starts](std::size_t at) {
        const auto after = std::upper_bound(starts.begin(), starts.end(), at);
        return static_cast<std::size_t>(after - starts.begin()) - 1;
    };
    for (std::size_t at : joins) {
        const std::size_t line = lineAt(at);
        // A file that begins inside a line end begins where its line ends.
        file.JoinedFiles.push_back({line, std::min(at - starts[line], file.Lines[line].size())});
    }
    if (doubtful && *doubtful < text.size()) file.DoubtfulUtf16From = lineAt(*doubtful) + 1;
    return file;
}

std::vector<std::string_view>
JoinedFilePieces(std::string_view line, const std::vector<std::size_t>& joins, bool inComment) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t column : joins) {
        const std::string_view before = line.substr(start, column - start);
        const TPbnLine scan = ScanPbnLine(Trim(before), inComment);
        if (scan.InComment || scan.Unclosed || scan.InRemark) continue;
        pieces.push_back(before);
        start = column;
        inComment = false;
    }
    pieces.push_back(line.substr(start));
    return pieces;
}

bool LoadDealFileLines(TDealFileLines& file, std::string& notice,
                       const std::filesystem::path& fileName, std::string& error) {
    file = {};
    notice.clear();
    std::string bytes;
    if (!ReadFileBytes(bytes, fileName, &error)) return false;
    TDealFileLines read = DealFileLines(bytes);
    const std::string name = fileName.filename().string();
    const TMailText mail = ReadMailText(read.Lines);
    if (mail.Refused) {
        error = FormatText(Tx(TextId::fs_mailsource), {name});
        return false;
    }
    const auto tell = [&notice](const std::string& text) {
        notice += (notice.empty() ? "" : "\n\n") + text;
    };
    if (read.DoubtfulUtf16From)
        tell(FormatText(Tx(TextId::fs_doubtfulutf16end),
                        {std::to_string(*read.DoubtfulUtf16From), name}));
    if (mail.EscapeLine)
        tell(FormatText(Tx(TextId::fs_mailescapes), {std::to_string(*mail.EscapeLine), name}));
    file = std::move(read);
    return true;
}

} // namespace rq
