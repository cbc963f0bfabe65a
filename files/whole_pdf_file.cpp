/*
 * Checks that a PDF file was written to its end. It requires the "%PDF-" header and, in the last
 * kTailBytes bytes with trailing whitespace trimmed, a final "%%EOF". The offset after the last
 * "startxref" must lie before that keyword and lead to an "xref" table or an "N G obj" header.
 * Every read goes through pdfBytesAt on the one binary stream.
 */
#include "files/whole_pdf_file.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <string>
#include <string_view>

namespace rq {

namespace {

// The end of a PDF file: "startxref", the offset, "%%EOF", in the last bytes.
constexpr std::streamoff kTailBytes = 1024;

std::string pdfBytesAt(std::ifstream& in, std::streamoff at, std::streamoff count) {
    std::string bytes(static_cast<std::size_t>(count), '\0');
    in.seekg(at);
    in.read(bytes.data(), count);
    // Shrinks to what was actually read, so a read that stops at the end of the file yields fewer
    // bytes rather than trailing zero bytes.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

bool isPdfBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A table ("xref") or a stream object ("12 0 obj").
bool isCrossReference(std::string_view text) {
    if (text.starts_with("xref")) return true;
    for (int number = 0; number < 2; ++number) {
        const std::size_t digits = text.find_first_not_of("0123456789");
        // Each of the two numbers needs at least one digit and must be followed by more text.
        if (digits == 0 || digits == std::string_view::npos) return false;
        text.remove_prefix(digits);
        const std::size_t blanks = text.find_first_not_of(" \r\n");
        if (blanks == 0 || blanks == std::string_view::npos) return false;
        text.remove_prefix(blanks);
    }
    return text.starts_with("obj");
}

} // namespace

bool IsWholePdfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0 || pdfBytesAt(in, 0, 5) != "%PDF-") return false;

    // Example: a 3000-byte file is read from offset 1976, and a 600-byte file is read whole from
    // 0.
    const std::streamoff tailStart = size > kTailBytes ? size - kTailBytes : 0;
    const std::string tailBytes = pdfBytesAt(in, tailStart, size - tailStart);
    std::string_view tail = tailBytes;
    while (!tail.empty() && isPdfBlank(tail.back()))
        tail.remove_suffix(1);
    if (!tail.ends_with("%%EOF")) return false;

    const std::size_t keyword = tail.rfind("startxref");
    if (keyword == std::string_view::npos) return false;
    std::size_t digits = keyword + std::string_view("startxref").size();
    while (digits < tail.size() && isPdfBlank(tail[digits]))
        ++digits;
    std::streamoff offset = -1;
    const auto [end, error] =
        std::from_chars(tail.data() + digits, tail.data() + tail.size(), offset);
    // Fails when no digit follows the keyword or the value does not fit.
    if (error != std::errc() || end == tail.data() + digits) return false;
    // tailStart + keyword is the file position of "startxref". With tailStart 1976 and the keyword
    // at 900, the offset must lie between 1 and 2875.
    if (offset <= 0 || offset >= tailStart + static_cast<std::streamoff>(keyword)) return false;

    return isCrossReference(pdfBytesAt(in, offset, 32));
}

} // namespace rq
