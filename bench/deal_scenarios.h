#pragma once
// The named hand definitions the dealing benchmarks deal: deal_bench times the
// dealer alone, run_bench the whole "Create deals" run.

#include "engine/adjustment_values.h"
#include "engine/dealer.h"
#include "engine/engine_state.h"
#include "engine/hand_compiler.h"
#include "engine/pattern_line.h"
#include "engine/prerun_checks.h"
#include "engine/user_port.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rq::bench {

namespace pf = PatternField;

// One pattern line: the fields a user changes in a blank pattern.
using Line = std::vector<std::pair<int, std::string>>;

// A seat: thirteen fixed cards ("spades.hearts.diamonds.clubs"), or pattern
// lines; neither means free (one blank pattern).
struct Seat {
    std::string cards;
    std::vector<Line> lines;
};

struct Scenario {
    std::string_view name;
    Seat north, east, south, west;
    // The same definitions in the input language of the Debian "dealer"
    // generator, for run_bench --compare-generator.
    std::string_view generatorInput;
};

// 4-3-3-3, 4-4-3-2 or 5-3-3-2 in any suits.
inline Line Balanced(std::string hcp) {
    return {{pf::HCP, std::move(hcp)},
            {pf::FirstIncludedShape, "433"},
            {pf::FirstIncludedShape + 1, "443"},
            {pf::FirstIncludedShape + 2, "533"},
            {pf::LastIncludedShape, std::to_string(pf::FirstIncludedShape + 2)}};
}

inline const std::vector<Scenario>& Scenarios() {
    static const Seat free{};
    static const std::vector<Scenario> table = {
        {"nt1517",
         {{}, {Balanced("15-17")}},
         free,
         free,
         free,
         "condition shape(north, any 4333 + any 4432 + any 5332) and hcp(north) >= 15 and "
         "hcp(north) <= 17\naction printoneline\n"},
        {"strong22",
         {{}, {{{pf::HCP, "22+"}}}},
         free,
         free,
         free,
         "condition hcp(north) >= 22\naction printoneline\n"},
        {"weak2",
         {{}, {{{pf::Length(spade), "6"}, {pf::HCP, "5-10"}}}},
         free,
         {{}, {{{pf::Length(spade), "3+"}, {pf::HCP, "14+"}}}},
         free,
         "condition spades(north) == 6 and hcp(north) >= 5 and hcp(north) <= 10 and "
         "spades(south) >= 3 and hcp(south) >= 14\naction printoneline\n"},
        {"twosuiter",
         {{}, {{{pf::Length(spade), "5+"}, {pf::Length(heart), "5+"}, {pf::HCP, "8-12"}}}},
         {{}, {Balanced("12-14")}},
         {{}, {{{pf::Length(heart), "0-2"}, {pf::HCP, "13+"}}}},
         free,
         "condition spades(north) >= 5 and hearts(north) >= 5 and hcp(north) >= 8 and "
         "hcp(north) <= 12 and shape(east, any 4333 + any 4432 + any 5332) and hcp(east) >= 12 and "
         "hcp(east) <= 14 and hearts(south) <= 2 and hcp(south) >= 13\naction printoneline\n"},
        {"lead3nt",
         free,
         {{}, {Balanced("15-17")}},
         {"KQ5.T98.7432.A64", {}},
         {{}, {{{pf::HCP, "8-9"}}}},
         "predeal south SKQ5, HT98, D7432, CA64\n"
         "condition shape(east, any 4333 + any 4432 + any 5332) and hcp(east) >= 15 and "
         "hcp(east) <= 17 and hcp(west) >= 8 and hcp(west) <= 9\naction printoneline\n"},
    };
    return table;
}

// The scenario of that name; nullptr for none.
inline const Scenario* FindScenario(std::string_view name) {
    for (const Scenario& scenario : Scenarios())
        if (scenario.name == name) return &scenario;
    return nullptr;
}

// The scenario's names, blank-separated, for a usage text.
inline std::string ScenarioNames() {
    std::string names;
    for (const Scenario& scenario : Scenarios())
        names += (names.empty() ? "" : " ") + std::string(scenario.name);
    return names;
}

inline void DefineSeat(TSeat& seat, const Seat& definition) {
    seat.UsePatterns = definition.cards.empty();
    if (!seat.UsePatterns) {
        // PBN order spades..clubs; the seat keeps clubs..spades.
        std::size_t start = 0;
        for (int suit = spade; suit >= club; --suit) {
            const std::size_t dot = definition.cards.find('.', start);
            seat.SuitCards[suit] = definition.cards.substr(start, dot - start);
            start = dot + 1;
        }
    } else if (definition.lines.empty()) {
        seat.PatternLines = {EmptyPatternLine()};
    } else {
        seat.PatternLines.clear();
        for (const Line& line : definition.lines) {
            TPatternFields fields(EmptyPatternLine());
            for (const auto& [field, value] : line)
                fields.Set(field, value);
            seat.PatternLines.push_back(fields.Text());
        }
    }
    CompileHandDefinition(seat);
}

// The four definitions of the scenario, compiled.
inline void DefineScenario(TEngineState& state, const Scenario& scenario) {
    const Seat* seats[] = {&scenario.north, &scenario.east, &scenario.south, &scenario.west};
    for (int seat = North; seat <= West; ++seat)
        DefineSeat(state.DefinedSeats[seat], *seats[seat]);
}

// Defines the scenario, runs the checks "Create deals" runs before dealing and
// prepares the dealer; false when one of them refuses (its message shown).
inline bool PrepareScenario(TEngineState& state, const Scenario& scenario, TDealer& dealer,
                            UserPort& port) {
    DefineScenario(state, scenario);
    for (int seat = North; seat <= West; ++seat)
        if (!CheckHandDefinition(state, seat, true, port)) return false;
    return CheckSuitCardCounts(state, port) && CheckDuplicateCards(state, port) &&
           CheckRequiredCardConflicts(state, port) &&
           dealer.PrepareDealing(TAdjustmentValues::Defaults(), port);
}

} // namespace rq::bench
