/*
 * Picks a writer by kind and runs it: create the stream, write, then close, each step only after
 * the one before succeeded. A std::exception thrown by those steps becomes DatabaseTroubleText,
 * and an unknown kind becomes a formatted message. Failures go to `error` and, when asked, to the
 * port.
 */
#include "files/export_handler.h"

#include "engine/user_port.h"
#include "files/analysis_csv_writer.h"
#include "files/csv_writer.h"
#include "files/lin_writer.h"
#include "files/pbn_writer.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_trouble.h"

#include <exception>
#include <memory>

namespace rq {
namespace {

// An unknown kind gives no writer, which Export reports as an unknown file kind.
std::unique_ptr<TFileWriter> makeWriter(std::string_view kind) {
    if (kind == "pbn") return std::make_unique<TPbnWriter>();
    if (kind == "csv") return std::make_unique<TCsvWriter>();
    if (kind == "csvtest") return std::make_unique<TCsvWriterTest>();
    if (kind == "lin") return std::make_unique<TLinWriter>();
    return nullptr;
}

} // namespace

bool TExportHandler::Export(std::string_view kind, const std::filesystem::path& fileName,
                            TProjectBoards& boards, bool showErrors, const TSettings* settings,
                            UserPort& port, std::string* error) {
    std::string failure;
    bool ok = false;
    if (std::unique_ptr<TFileWriter> writer = makeWriter(kind)) {
        try {
            ok = writer->CreateStream(fileName, failure) && writer->Write(boards, settings) &&
                 writer->CloseStream(failure);
        } catch (const std::exception& e) {
            failure = DatabaseTroubleText(e);
            ok = false;
        }
    } else {
        failure = FormatText(Tx(TextId::fs_unknownfilekind), {kind});
    }
    if (!ok) {
        // On success `error` is left as it was.
        if (error) *error = failure;
        if (showErrors) port.ShowMessage(failure);
    }
    return ok;
}

} // namespace rq
