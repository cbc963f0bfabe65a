#pragma once
// The tip of the day: once a calendar day, shortly after start-up, one of a
// fixed list of usage tips.

#include <cstdint>
#include <random>
#include <string>

namespace rq {

struct TProgramOptions;

inline constexpr int TipCount = 65;

// False when tips are switched off or one was due today already; otherwise
// today becomes the day of the last tip (also when the window is then closed
// unread) and the answer is true.
bool ShouldShowTip(TProgramOptions& options, int32_t today);

// Tip 0..TipCount-1 in the interface language.
const std::string& TipText(int index);

// Draws tips uniformly, from a generator of its own: the program's dealing
// generator (and the deals a test-mode seed gives) stays untouched.
class TTipChooser {
public:
    TTipChooser();
    int Next();

private:
    std::mt19937 generator_;
};

} // namespace rq
