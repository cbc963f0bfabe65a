#pragma once

#include <cstdint>

namespace rq {

// A colour as red, green, blue.
struct TRGBColor {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    bool operator==(const TRGBColor&) const = default;
};

// Number of colour schemes (option ColorNumber 0..6); scheme 6 and every
// number outside 0..5 share the last scheme's colours.
inline constexpr int ColorSchemeCount = 7;

// Each component minus delta, limited to 0..255: a negative delta lightens.
constexpr TRGBColor AdjustLightness(TRGBColor color, int delta) {
    auto clamp = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return {clamp(color.Red - delta), clamp(color.Green - delta), clamp(color.Blue - delta)};
}

TRGBColor SchemeMainPanelColor(int scheme);
TRGBColor SchemePanelColor(int scheme);
TRGBColor SchemeAltPanelColor(int scheme);
TRGBColor SchemeFormColor(int scheme);
TRGBColor SchemeButtonColor(int scheme);
// Schemes 0, 1 and 5 use the form colour in force for their lists.
TRGBColor SchemeListColor(int scheme, TRGBColor currentFormColor);

// Text on the themed buttons: white on the darker schemes, black otherwise.
TRGBColor SchemeButtonTextColor(int scheme);

// Themed button states.
inline constexpr int ButtonHoverLightness = -15;
inline constexpr int ButtonClickedLightness = -30;
inline constexpr TRGBColor DisabledButtonColor{192, 192, 192};
inline constexpr TRGBColor DisabledButtonFontColor{128, 128, 128};

// The colours of the chosen scheme that the forms apply.
struct TSchemeColors {
    TRGBColor MainPanelColor;
    TRGBColor PanelColor;
    TRGBColor AltPanelColor;
    TRGBColor FormColor;
    TRGBColor ButtonColor;
    TRGBColor ListColor;
};

// Sets all six roles from the scheme; the form colour is set before the list
// colour, which may take it over.
void SetSchemeColors(int scheme, TSchemeColors& colors);

} // namespace rq
