#include "settings/program_options.h"

namespace rq {

bool TesterModeRequested(const TProgramOptions& options) {
    return !options.TesterAccessCode.empty() && options.TheTester == options.TesterAccessCode;
}

bool IsPlainHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    for (char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

} // namespace rq
