#pragma once
// The file-name mask: a comma list of items, each known by its first letter
// (P name, O kind word, V version, D date, N/A/I uniqueness, K none). This
// header is the one place that knows the kinds, their default words and how
// the mask editor reads and writes a mask.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

inline constexpr int MaskKindCount = 6;
// The kinds of saved things, in their fixed order, and their default words.
inline constexpr std::array<std::string_view, MaskKindCount> MaskKinds = {
    "ini", "deals", "output", "preview", "db", "dd"};
inline constexpr std::array<std::string_view, MaskKindCount> DefaultKindWords = {
    "", "Deals", "Output", "Statistics", "", ""};
// What an empty mask stands for.
inline constexpr std::string_view DefaultFileMask = "P,O";

using TKindWords = std::array<std::string, MaskKindCount>;
TKindWords DefaultKindWordList();

// The index of a kind (any case) in MaskKinds; none for an unknown kind.
std::optional<int> MaskKindIndex(std::string_view kind);

// The items of a mask (DefaultFileMask when empty), split at commas only.
std::vector<std::string> MaskItems(std::string_view mask);
// The item's letter in upper case; 0 for an empty item.
char MaskItemLetter(std::string_view item);

// The number after the P of a P item; none for a plain P and for a text that
// is no whole number (such an item counts as a plain P).
std::optional<int> MaskItemNumber(std::string_view item);

// The six kind words of an O item: the listed words of "O{w1;...;w6}" with the
// default words where the list is short; the default words for a plain O;
// none for an O item of another form.
std::optional<TKindWords> MaskItemKindWords(std::string_view item);

// What the mask editor shows.
enum class TMaskUniqueness { None, Letter, Number, Revision }; // "No", "-a", "-n", "[Rev n]"

struct TMaskSettings {
    int Words = 0; // words of the name before the kind word; 0 for all
    TKindWords KindWords = DefaultKindWordList();
    TMaskUniqueness Unique = TMaskUniqueness::None;
    bool Version = false;
    bool Date = false;
    bool operator==(const TMaskSettings&) const = default;
};

inline constexpr int MaxMaskWords = 9;

// Reads a mask into the editor's settings. Words and KindWords keep their
// values when the mask has no P item, or no O item of a readable form.
void ReadMaskSettings(std::string_view mask, TMaskSettings& settings);

// The mask the editor writes: "P<n>,O{w1;...;w6}" then ",P" unless n is 0,
// ",V", ",D" and last ",K", ",A", ",I" or ",N". Characters that would split
// the mask or the word list (",", ";", "}") are left out of the words.
std::string WriteMaskSettings(const TMaskSettings& settings);

// The kind word without the characters a mask cannot hold.
std::string CleanKindWord(std::string_view word);

} // namespace rq
