/*
 * Looks up each colour role of the seven colour schemes in constant tables, one table per role
 * with a column per scheme. Numbers outside 0..5 fall to the last column. The list and button-text
 * colours are instead picked by the raw scheme number. SetSchemeColors fills a TSchemeColors from
 * these lookups.
 */
#include "settings/color_schemes.h"

#include <array>

namespace rq {
namespace {

constexpr TRGBColor grey(uint8_t v) {
    return {v, v, v};
}

// One row per role, one column per scheme 0..5 and the shared last column.
using RoleRow = std::array<TRGBColor, ColorSchemeCount>;

// AdjustLightness subtracts its delta at compile time and clamps to 0..255, so {145, 200, 200}
// with -20 becomes {165, 220, 220}.
constexpr RoleRow kMainPanel = {
    grey(250),
    TRGBColor{241, 249, 241},
    AdjustLightness({145, 200, 200}, -20),
    TRGBColor{135, 174, 230},
    AdjustLightness({188, 243, 216}, 40),
    TRGBColor{250, 244, 251},
    TRGBColor{203, 198, 195},
};
constexpr RoleRow kPanel = {
    grey(244),
    TRGBColor{125, 189, 152},
    TRGBColor{144, 168, 186},
    TRGBColor{124, 146, 181},
    AdjustLightness({188, 243, 216}, 90),
    TRGBColor{142, 149, 234},
    AdjustLightness({93, 128, 182}, -10),
};
constexpr RoleRow kAltPanel = {
    grey(232), grey(227), grey(227), TRGBColor{184, 206, 241}, AdjustLightness({255, 251, 240}, 20),
    grey(227), grey(227),
};
constexpr RoleRow kForm = {
    grey(254),
    grey(254),
    grey(240),
    TRGBColor{235, 240, 255},
    TRGBColor{217, 240, 233},
    grey(240),
    AdjustLightness({164, 188, 203}, -10),
};
constexpr RoleRow kButton = {
    TRGBColor{236, 135, 4},
    TRGBColor{46, 163, 95},
    TRGBColor{105, 138, 163},
    TRGBColor{93, 128, 182},
    TRGBColor{107, 156, 140},
    TRGBColor{218, 213, 154},
    AdjustLightness({93, 128, 182}, 20),
};
// 128 minus -115 is 243, so every component is 243.
constexpr TRGBColor kListGrey = AdjustLightness(grey(128), -115);

// Schemes 0..5 keep their own column; 6, -1 or 9 all give column 6.
constexpr std::size_t column(int scheme) {
    return (scheme >= 0 && scheme < ColorSchemeCount - 1) ? static_cast<std::size_t>(scheme)
                                                          : ColorSchemeCount - 1;
}

} // namespace

TRGBColor SchemeMainPanelColor(int scheme) {
    return kMainPanel[column(scheme)];
}

TRGBColor SchemePanelColor(int scheme) {
    return kPanel[column(scheme)];
}

TRGBColor SchemeAltPanelColor(int scheme) {
    return kAltPanel[column(scheme)];
}

TRGBColor SchemeFormColor(int scheme) {
    return kForm[column(scheme)];
}

TRGBColor SchemeButtonColor(int scheme) {
    return kButton[column(scheme)];
}

TRGBColor SchemeListColor(int scheme, TRGBColor currentFormColor) {
    // Works on the raw number, not column(): schemes 0, 1 and 5 take the form colour passed in,
    // and any other number, outside 0..6 included, gives kListGrey.
    switch (scheme) {
    case 0:
    case 1:
    case 5:
        return currentFormColor;
    default:
        return kListGrey;
    }
}

TRGBColor SchemeButtonTextColor(int scheme) {
    // Schemes 1..4 and 6 get grey(255); 0, 5 and every other number get grey(0).
    switch (scheme) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
        return grey(255);
    default:
        return grey(0);
    }
}

void SetSchemeColors(int scheme, TSchemeColors& colors) {
    colors.MainPanelColor = SchemeMainPanelColor(scheme);
    colors.PanelColor = SchemePanelColor(scheme);
    colors.AltPanelColor = SchemeAltPanelColor(scheme);
    colors.FormColor = SchemeFormColor(scheme);
    colors.ButtonColor = SchemeButtonColor(scheme);
    // Relies on colors.FormColor being set on the line above, because schemes 0, 1 and 5 copy it
    // as the list colour.
    colors.ListColor = SchemeListColor(scheme, colors.FormColor);
}

} // namespace rq
