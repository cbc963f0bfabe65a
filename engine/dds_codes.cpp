#include "engine/dds_codes.h"

#include "engine/user_port.h"
#include "resources/texts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace rq {

int DDSVulnerability(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.empty() || lower == "none") return 0;
    if (lower == "both" || lower == "all") return 1;
    if (lower.front() == 'n') return 2;
    if (lower.front() == 'e') return 3;
    return 0;
}

int DDSStrain(int strain) {
    return strain == 4 ? 4 : 3 - strain;
}

std::string DDSErrorText(int code) {
    static constexpr std::array<TextId, 13> kKnown = {
        TextId::dds_error1, TextId::dds_error2,  TextId::dds_error3,  TextId::dds_error4,
        TextId::dds_error5, TextId::dds_error6,  TextId::dds_error7,  TextId::dds_error8,
        TextId::dds_error9, TextId::dds_error10, TextId::dds_error11, TextId::dds_error12,
        TextId::dds_error13};
    // Widened first: the absolute value of INT_MIN does not fit an int.
    const long long magnitude = std::llabs(static_cast<long long>(code));
    if (magnitude >= 1 && magnitude <= static_cast<long long>(kKnown.size()))
        return Tx(kKnown[static_cast<std::size_t>(magnitude - 1)]);
    return Tx(TextId::dds_errorunknown) + std::to_string(code);
}

void ShowDDSError(UserPort& port, int code) {
    port.ShowMessage(DDSErrorText(code));
}

} // namespace rq
