#include "engine/dd_texts.h"

#include "engine/dds_codes.h"

namespace rq {
namespace {

constexpr std::string_view kTrickDigits = "0123456789ABCD";

std::string_view upToZero(std::string_view field) {
    return field.substr(0, field.find('\0'));
}

} // namespace

std::string DDSTableToText(const ddTableResults& table) {
    std::string text;
    text.reserve(kDDSHands * kDDSStrains);
    for (int hand = 0; hand < kDDSHands; ++hand) {
        for (int strain = 0; strain < kDDSStrains; ++strain) {
            const int tricks = table.resTable[DDSStrain(strain)][hand];
            // Anything but a trick count makes the text one that readers refuse.
            text +=
                tricks >= 0 && tricks <= 13 ? kTrickDigits[static_cast<std::size_t>(tricks)] : '?';
        }
    }
    return text;
}

bool TextToDDSTable(std::string_view text, ddTableResults& table) {
    if (text.size() != static_cast<std::size_t>(kDDSHands * kDDSStrains)) return false;
    std::size_t at = 0;
    for (int hand = 0; hand < kDDSHands; ++hand) {
        for (int strain = 0; strain < kDDSStrains; ++strain) {
            const auto tricks = kTrickDigits.find(text[at++]);
            if (tricks == std::string_view::npos) return false;
            table.resTable[DDSStrain(strain)][hand] = static_cast<int>(tricks);
        }
    }
    return true;
}

std::string DDSParScoreToText(std::string_view field) {
    const std::string_view text = upToZero(field);
    // The side prefix "NS " goes.
    std::string score(text.size() > 3 ? text.substr(3) : std::string_view{});
    if (!score.empty() && score.front() != '-') score.insert(score.begin(), '+');
    return score;
}

std::string DDSParContractsToText(std::string_view field) {
    const std::string_view text = upToZero(field);
    // An empty field (no result from the solver) stores no contract at all.
    if (text.empty()) return {};
    std::string result, side, level, rest;
    const auto endContract = [&] {
        if (!result.empty()) result += '#';
        result += side + "(" + level + ")" + rest;
        side.clear();
        level.clear();
        rest.clear();
    };
    // The prefix "NS:" goes.
    for (std::size_t i = 3; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',') {
            endContract();
        } else if (c == ' ') {
            continue;
        } else if (c >= '1' && c <= '7') {
            level = std::string(1, c); // of "23S" the higher level stays
        } else if (level.empty()) {
            side += c;
        } else {
            rest += c;
        }
    }
    // The field's zero (or its end) closes the last contract.
    endContract();
    return result;
}

} // namespace rq
