#pragma once
// The hand definitions in a project file of earlier versions: one section per
// seat ("North" .. "West") with numbered pattern lines, the pattern-set name,
// the use-patterns flag and the fixed cards. The file's lines write the range
// fields as plain numbers and separate fields by the list separator.

#include "engine/deal_record.h"
#include "engine/seat.h"

#include <string>
#include <string_view>
#include <vector>

namespace rq {

class TBiggerINIFile;
class TPatternFields;

// A seat definition holds at most this many patterns.
inline constexpr int OldSeatPatternLimit = 50;

// Field k as a range. An empty value takes field k of the default range line;
// "n+" runs to that line's maximum (100 when it has none); a text that is no
// number reads as -99. Numbers are written with ".".
TIntRange ParseIntRange(const TPatternFields& fields, int k);
TRealRange ParseFloatRange(const TPatternFields& fields, int k);
// The low number alone when both are equal, else "low-high".
std::string IntRangeText(int low, int high);
std::string FloatRangeText(double low, double high);

// Fields 0 to 77 of a pattern line in the old layout, each followed by
// separator: included flag and rule ("0" when empty), ranges as numbers,
// an empty value of fields 17 to 77 as a single ",".
std::string OldPatternLineText(std::string_view line, char separator);

// Adds a note naming the section and key when the value holds a byte that
// cannot be read (the readers take it as a blank).
void NoteUnreadableLine(std::string_view text, std::string_view section, std::string_view key,
                        std::vector<std::string>& notes);

// The four seat sections into the seats. Lines are read from key 1 up to the
// first missing or empty one, with ";" read as "," when separator is ";".
// What could not be used is added to notes, one text each.
void ReadOldSeatPatterns(const TBiggerINIFile& Document, char separator, TSeatArray& seats,
                         std::vector<std::string>& notes);
// The seats into the four seat sections, each erased first.
// A value holding a line break is refused (see TBiggerINIFile::FirstRefused).
void WriteOldSeatPatterns(TBiggerINIFile& Document, const TSeatArray& seats, char separator);

} // namespace rq
