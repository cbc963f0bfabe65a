// Any page gives a results table of at most 16 columns and 50 rows, and the
// board evaluation record reads it without a crash.
#include "files/fill_record.h"
#include "files/html_table_reader.h"
#include "fuzz_world.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static rq::SilentUserPort port;
    static rq::TSeatArray seats = rq::MakeSeatArray();
    static rq::TFillRecord record(seats, port);
    const std::string page(reinterpret_cast<const char*>(data), size);

    const rq::THtmlTable table = rq::ParseHTMLTable(page);
    if (table.Headers.size() != rq::HtmlTableColumns ||
        table.Rows.size() > static_cast<std::size_t>(rq::HtmlTableRows))
        std::abort();
    for (const auto& row : table.Rows)
        if (row.size() != rq::HtmlTableColumns) std::abort();
    (void)rq::CleanHTMLCell(page);

    record.ExtraTags = {{"HTMLScores", page}};
    record.OwnPlayerName = "Ann";
    rq::fuzz::FillSampleBoard(record);
    return 0;
}
