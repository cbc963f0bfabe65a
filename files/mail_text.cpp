#include "files/mail_text.h"

#include "engine/ascii_text.h"
#include "engine/utilities.h"

#include <algorithm>
#include <string_view>

namespace rq {
namespace {

std::optional<int> capitalHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

bool holdsEscape(std::string_view line) {
    for (std::size_t at = line.find('='); at != std::string_view::npos && at + 2 < line.size();
         at = line.find('=', at + 1)) {
        const auto high = capitalHexDigit(line[at + 1]);
        const auto low = capitalHexDigit(line[at + 2]);
        if (!high || !low) continue;
        const int byte = *high * 16 + *low;
        if (byte == '=' || byte >= 0xC0) return true;
    }
    return false;
}

// "Name: value", the name of printable ASCII characters.
std::optional<std::string> headerName(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos) return std::nullopt;
    const std::string_view name = line.substr(0, colon);
    if (!std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c <= '~'; }))
        return std::nullopt;
    return AsciiLower(name);
}

// The lines up to the first empty one are a mail's header fields (after an
// mbox "From " line), one of them a MIME header.
bool beginsWithMailHeaders(const std::vector<std::string>& lines) {
    std::size_t at = 0;
    while (at < lines.size() && IsBlank(lines[at]))
        ++at;
    if (at < lines.size() && lines[at].starts_with("From ")) ++at;
    bool mime = false;
    for (std::size_t first = at; at < lines.size() && !IsBlank(lines[at]); ++at) {
        // A field folded over lines goes on in lines that begin with a blank.
        if (at > first && IsSpaceOrTab(lines[at].front())) continue;
        const std::optional<std::string> name = headerName(lines[at]);
        if (!name) return false;
        mime = mime || *name == "mime-version" || *name == "content-transfer-encoding";
    }
    return mime;
}

} // namespace

TMailText ReadMailText(const std::vector<std::string>& lines) {
    TMailText mail;
    mail.Refused = beginsWithMailHeaders(lines);
    for (std::size_t index = 0; index < lines.size() && !mail.EscapeLine; ++index)
        if (holdsEscape(lines[index])) mail.EscapeLine = index + 1;
    return mail;
}

} // namespace rq
