/*
 * Looks up a strain's colour in the scheme tables, guarding both indices, and recognises the two
 * inactive greys.
 */
#include "engine/suit_colors.h"

namespace rq {

RgbColor SuitColor(int strain, int scheme) {
    // A strain out of range is black in every scheme, while a scheme out of range falls back to
    // scheme 0.
    if (strain < 0 || strain >= StrainCount) return suit_color::Black;
    if (scheme < 0 || scheme >= SuitColorSchemeCount) scheme = 0;
    return SuitColors[static_cast<std::size_t>(scheme)][static_cast<std::size_t>(strain)];
}

bool IsInactiveGrey(RgbColor color) {
    return color == InactiveGrey || color == InactiveDarkGrey;
}

} // namespace rq
