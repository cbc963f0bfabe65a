#include "engine/error_log.h"

#include <iostream>
#include <string>

namespace rq {

void LogError(std::string_view text) {
    // One entry, one line: a statement's own line breaks would split it.
    std::string line(text);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::cerr << "Rodizi Quillon: " << line << std::endl;
}

} // namespace rq
