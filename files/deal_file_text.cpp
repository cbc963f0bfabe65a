#include "files/deal_file_text.h"

#include "engine/file_utilities.h"
#include "engine/quoted_printable.h"
#include "engine/text_encoding.h"
#include "resources/format_text.h"
#include "resources/texts.h"

namespace rq {
namespace {

std::string withoutByteOrderMarks(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(kMark); at != std::string_view::npos;
         at = text.find(kMark, start)) {
        out += text.substr(start, at - start);
        start = at + kMark.size();
    }
    out += text.substr(start);
    return out;
}

} // namespace

std::optional<std::string> DealFileText(std::string_view bytes) {
    switch (QuotedPrintableForm(bytes)) {
    case TQuotedPrintable::Mixed:
        return std::nullopt;
    case TQuotedPrintable::Whole:
        return withoutByteOrderMarks(DecodeTextBytes(DecodeQuotedPrintable(bytes)));
    case TQuotedPrintable::None:
        break;
    }
    return withoutByteOrderMarks(DecodeTextBytes(bytes));
}

bool LoadDealFileLines(std::vector<std::string>& lines, const std::filesystem::path& fileName,
                       std::string& error) {
    lines.clear();
    std::string bytes;
    if (!ReadFileBytes(bytes, fileName, &error)) return false;
    const std::optional<std::string> text = DealFileText(bytes);
    if (!text) {
        error = FormatText(Tx(TextId::fs_mailsource), {fileName.filename().string()});
        return false;
    }
    SplitTextLines(*text, lines);
    return true;
}

} // namespace rq
