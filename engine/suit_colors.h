#pragma once
// The colours of the suit symbols: four schemes, chosen by the option
// TrumpColorCode.

#include "engine/rgb_color.h"
#include "engine/vocabulary.h"

#include <array>

namespace rq {

inline constexpr int SuitColorSchemeCount = 4;

namespace suit_color {
inline constexpr RgbColor Black{0, 0, 0};
inline constexpr RgbColor Red{255, 0, 0};
inline constexpr RgbColor Green{0, 128, 0};
inline constexpr RgbColor Blue{0, 0, 255};
inline constexpr RgbColor Orange{255, 128, 64};
inline constexpr RgbColor Navy{0, 0, 128};
} // namespace suit_color

// Scheme by strain: clubs, diamonds, hearts, spades, no trump.
inline constexpr std::array<std::array<RgbColor, StrainCount>, SuitColorSchemeCount> SuitColors = {{
    {suit_color::Black, suit_color::Red, suit_color::Red, suit_color::Black, suit_color::Navy},
    {suit_color::Green, suit_color::Blue, suit_color::Red, suit_color::Black, suit_color::Navy},
    {suit_color::Green, suit_color::Orange, suit_color::Red, suit_color::Black, suit_color::Navy},
    {suit_color::Green, suit_color::Orange, suit_color::Red, suit_color::Blue, suit_color::Navy},
}};

// The colour of a strain (0..4) in a scheme; a scheme outside 0..3 uses scheme
// 0, a strain outside 0..4 is black.
RgbColor SuitColor(int strain, int scheme);

// Text drawn in one of the two greys of inactive captions keeps that grey for
// its suit symbols too.
inline constexpr RgbColor InactiveGrey{128, 128, 128};
inline constexpr RgbColor InactiveDarkGrey{100, 100, 100};
bool IsInactiveGrey(RgbColor color);

} // namespace rq
