#pragma once
// Whether a PDF file a printer wrote holds the whole document. A printer
// reports no failed write: a full disk or a cut-off write leaves a file that
// is empty or ends early, which must never replace the user's earlier file.

#include <filesystem>

namespace rq {

// True when `file` begins with the PDF header, ends with the end-of-file
// marker, and the cross-reference offset before that marker leads, inside
// the file, to the cross-reference table (or stream) it names: a file with
// its end or a piece of its middle missing fails one of these.
bool IsWholePdfFile(const std::filesystem::path& file);

} // namespace rq
