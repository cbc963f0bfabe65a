#pragma once
// Four hand definitions checked and prepared as "Create deals" does, for
// tests of the dealer and the deal filter.

#include "engine/adjustment_values.h"
#include "engine/deal_text.h"
#include "engine/dealer.h"
#include "engine/engine_state.h"
#include "engine/hand_compiler.h"
#include "engine/pattern_line.h"
#include "engine/prerun_checks.h"
#include "hand_fixture.h"
#include "support/fake_user_port.h"

#include <string>
#include <string_view>
#include <vector>

namespace rq::test {

// Thirteen fixed cards from "spades.hearts.diamonds.clubs".
inline void DefineCards(TSeat& seat, std::string_view pbn) {
    seat.UsePatterns = false;
    std::size_t start = 0;
    for (int suit = spade; suit >= club; --suit) {
        const std::size_t dot = pbn.find('.', start);
        seat.SuitCards[suit] = std::string(pbn.substr(start, dot - start));
        start = dot == std::string_view::npos ? pbn.size() : dot + 1;
    }
    CompileHandDefinition(seat);
}

inline void DefinePatterns(TSeat& seat, std::vector<std::string> lines) {
    seat.UsePatterns = true;
    seat.PatternLines = std::move(lines);
    CompileHandDefinition(seat);
    seat.NoIncludedPattern = seat.HasNoIncludedPattern();
}

struct DealingSetup {
    TEngineState state;
    FakeUserPort port;
    TDealer dealer{state};
    TAdjustmentValues adjustments = TAdjustmentValues::Defaults();

    // Every seat free: one blank pattern.
    DealingSetup() {
        for (TSeat& seat : state.DefinedSeats)
            DefinePatterns(seat, {EmptyPatternLine()});
        state.DealSeed = 1234567;
    }

    TSeat& seat(THand s) { return state.DefinedSeats[s]; }

    // The pre-run checks in their order, then PrepareDealing.
    bool Prepare() {
        for (int s = North; s <= West; ++s)
            if (!CheckHandDefinition(state, s, true, port)) return false;
        return CheckSuitCardCounts(state, port) && CheckDuplicateCards(state, port) &&
               CheckRequiredCardConflicts(state, port) && dealer.PrepareDealing(adjustments, port);
    }

    std::string Deal() const { return DealToPBN(North, state.DealtSeats); }
};

} // namespace rq::test
