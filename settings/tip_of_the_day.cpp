/*
 * Decides whether a tip is due today, maps a tip index to its text, and draws indexes from a
 * generator seeded apart from the program's.
 */
#include "settings/tip_of_the_day.h"

#include "resources/texts.h"
#include "settings/program_options.h"

#include <array>
#include <chrono>

namespace rq {
namespace {

// One TextId per RQ_TEXT entry of texts_tips.def, in file order; more entries than TipCount do not
// compile.
constexpr std::array<TextId, TipCount> kTips = {
#define RQ_TEXT(id, english) TextId::id,
#include "resources/texts_tips.def"
#undef RQ_TEXT
};

} // namespace

bool ShouldShowTip(TProgramOptions& options, int32_t today) {
    if (!options.TipOfTheDay || options.TipOfTheDayLastDate == today) return false;
    options.TipOfTheDayLastDate = today;
    return true;
}

const std::string& TipText(int index) {
    // at() throws for any index outside 0..TipCount-1, negative ones included.
    return Tx(kTips.at(static_cast<std::size_t>(index)));
}

TTipChooser::TTipChooser() {
    std::random_device device;
    const auto clock =
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::seed_seq seed{device(), device(), clock};
    generator_.seed(seed);
}

int TTipChooser::Next() {
    return std::uniform_int_distribution<int>(0, TipCount - 1)(generator_);
}

} // namespace rq
