// Hand definitions come from the database, old project files and pattern
// libraries: whatever their lines hold, compiling them, the checks before a
// run and the dealer's preparation must end with a refusal or a dealer that
// deals, never a crash or a hang.
//
// Input: lines; the first byte of a line names the seat (its value mod 4), the
// rest is a pattern line, or after "#" the seat's fixed cards as
// "spades.hearts.diamonds.clubs". A seat without lines is free.
#include "engine/adjustment_values.h"
#include "engine/dealer.h"
#include "engine/engine_state.h"
#include "engine/hand_compiler.h"
#include "engine/pattern_line.h"
#include "engine/prerun_checks.h"
#include "engine/utilities.h"
#include "fuzz_support.h"

namespace {

// More than a definition may hold, so the limit's check runs too.
constexpr std::size_t kMostLines = 60;

void defineCards(rq::TSeat& seat, std::string_view cards) {
    seat.UsePatterns = false;
    std::size_t start = 0;
    for (int suit = rq::spade; suit >= rq::club; --suit) {
        const std::size_t dot = start <= cards.size() ? cards.find('.', start) : cards.npos;
        seat.SuitCards[suit] =
            start <= cards.size() ? std::string(cards.substr(start, dot - start)) : std::string();
        start = dot == cards.npos ? cards.size() + 1 : dot + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rq::TEngineState state;
    for (rq::TSeat& seat : state.DefinedSeats) {
        seat.UsePatterns = true;
        seat.PatternLines.clear();
    }
    for (const std::string& line : rq::SplitText('\n', rq::fuzz::Text(data, size))) {
        rq::TSeat& seat = state.DefinedSeats[static_cast<unsigned char>(line[0]) % 4];
        const std::string_view rest = std::string_view(line).substr(1);
        if (rest.starts_with('#'))
            defineCards(seat, rest.substr(1));
        else if (seat.PatternLines.size() < kMostLines)
            seat.PatternLines.emplace_back(rest);
    }
    for (rq::TSeat& seat : state.DefinedSeats) {
        if (seat.UsePatterns && seat.PatternLines.empty())
            seat.PatternLines.push_back(rq::EmptyPatternLine());
        rq::CompileHandDefinition(seat);
    }

    rq::fuzz::SilentPort port;
    for (int seat = rq::North; seat <= rq::West; ++seat)
        if (!rq::CheckHandDefinition(state, seat, true, port)) return 0;
    if (!rq::CheckSuitCardCounts(state, port) || !rq::CheckDuplicateCards(state, port) ||
        !rq::CheckRequiredCardConflicts(state, port))
        return 0;
    state.DealSeed = 1234567;
    rq::TDealer dealer(state);
    if (!dealer.PrepareDealing(rq::TAdjustmentValues::Defaults(), port)) return 0;
    (void)dealer.DealUntilMatch(50);
    return 0;
}
