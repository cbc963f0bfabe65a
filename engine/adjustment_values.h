#pragma once
// One set of the 40 total-point adjustment values with its comma text, the
// form in which sets are stored in the database and in old project files.

#include <array>
#include <cstdint>
#include <string>

namespace rq {

inline constexpr int kAdjustmentCount = 40;

// The built-in set, as comma text.
extern const char* const DefaultAdjustmentValues;

// Indexes of the values read by the total-point evaluation. 0..22 are point
// amounts; 23..39 are switches that count as on only when they equal 1.
namespace Adjustment {
inline constexpr int DummyThreeTrumps = 0;     // + void, singleton, doubleton
inline constexpr int DummyFourTrumps = 3;      // + void, singleton, doubleton
inline constexpr int SingletonHonourBase = 20; // minus the honour's rank: ace 6 .. jack 9
inline constexpr int DoubletonAK = 10;         // AK, AQ, AJ, KQ, KJ, QJ follow
inline constexpr int DoubletonHonourBase = 30; // minus the honour's rank: Ax 16 .. Jx 19
inline constexpr int DeclarerShortness = 20;   // + void, singleton, doubleton
inline constexpr int Aceless = 23;
inline constexpr int ThreeAces = 24;
inline constexpr int ThreeTens = 25;
inline constexpr int AcesAndTens = 26;
inline constexpr int Flat4333 = 27;
inline constexpr int StrongLongSuits = 29;
inline constexpr int AcesTensAgainstQueensJacks = 30;
inline constexpr int CountHCP = 33;
inline constexpr int LengthPointsInNT = 34;
inline constexpr int LengthPointsInSuit = 35;
inline constexpr int ShortSuitPoints = 36;
inline constexpr int HonoursInNT = 37;
inline constexpr int HonoursInSuit = 38;
inline constexpr int OtherAdjustments = 39;
} // namespace Adjustment

// The value half of an adjustment set: what the evaluation reads and what is
// stored as text. The store of sets builds on it.
class TAdjustmentValues {
public:
    std::array<std::int32_t, kAdjustmentCount> Values{};
    std::string FieldsText;
    std::string LoadedFieldsText;

    // Takes Text as the current and the loaded text and reads the values from
    // it. An item that is no integer reads as 0; items past the 40th are
    // ignored; values the text does not reach come from the default set.
    void SetFields(const std::string& Text);

    // The current text, rebuilt from Values first unless KeepText. The loaded
    // text stays, which is what IsModified compares against.
    std::string GetFields(bool KeepText);

    bool IsModified() const { return FieldsText != LoadedFieldsText; }

    // True when switch i (23..39) is on: only the value 1 counts.
    bool SwitchOn(int i) const { return Values[static_cast<std::size_t>(i)] == 1; }
    std::int32_t operator[](int i) const { return Values[static_cast<std::size_t>(i)]; }

    static TAdjustmentValues Defaults();
};

} // namespace rq
