// A PDF file counts as written only when it holds the whole document.
#include "files/whole_pdf_file.h"

#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace rq {
namespace {

namespace fs = std::filesystem;

// A small PDF as a printer writes it: header, one object, the
// cross-reference table and the trailer pointing at it.
std::string smallPdf() {
    std::string pdf = "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\n";
    const std::size_t table = pdf.size();
    pdf += "xref\n0 2\n0000000000 65535 f \n0000000009 00000 n \n"
           "trailer\n<< /Size 2 /Root 1 0 R >>\nstartxref\n" +
           std::to_string(table) + "\n%%EOF\n";
    return pdf;
}

// The same with a cross-reference stream in place of the table.
std::string smallPdfWithStream() {
    std::string pdf = "%PDF-1.5\n1 0 obj\n<< /Type /Catalog >>\nendobj\n";
    const std::size_t stream = pdf.size();
    pdf += "2 0 obj\n<< /Type /XRef /Size 3 /Root 1 0 R >>\nstream\nendstream\nendobj\n"
           "startxref\n" +
           std::to_string(stream) + "\n%%EOF\n";
    return pdf;
}

TEST(WholePdfFile, OnlyAFileWithItsStartItsEndAndItsTableIsWhole) {
    const std::string whole = smallPdf();
    const std::size_t table = whole.find("xref");
    struct Case {
        const char* what;
        std::string bytes;
        bool whole;
    };
    const Case cases[] = {
        {"the whole file", whole, true},
        {"no line break after the end marker", whole.substr(0, whole.size() - 1), true},
        {"a cross-reference stream", smallPdfWithStream(), true},
        {"empty", "", false},
        {"no PDF header", "%XYZ" + whole.substr(4), false},
        {"cut off before the end marker", whole.substr(0, whole.size() - 4), false},
        {"cut off halfway", whole.substr(0, whole.size() / 2), false},
        {"a piece of the middle missing", whole.substr(0, 12) + whole.substr(20), false},
        {"the table offset past the table",
         whole.substr(0, whole.rfind(std::to_string(table))) + "999999\n%%EOF\n", false},
        {"no table offset", whole.substr(0, whole.find("startxref")) + "%%EOF\n", false},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / "sheet.pdf";
        std::ofstream(file, std::ios::binary) << c.bytes;
        EXPECT_EQ(IsWholePdfFile(file), c.whole);
    }
    EXPECT_FALSE(IsWholePdfFile(dir / "missing.pdf"));
}

} // namespace
} // namespace rq
