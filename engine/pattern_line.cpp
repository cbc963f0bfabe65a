/*
 * Splits, edits and rebuilds the comma text of one pattern line, and builds the template lines
 * that other code compares against. TPatternFields holds the split fields. A read outside the list
 * returns a shared empty string and a write grows the list, so callers can address any field
 * number. The templates are built once, on first use, through function-local statics.
 * NewPatternLines gives the empty and declarer lines, and DefaultRangeLines sets full ranges on
 * top of the declarer line. EmptyPatternFields and DefaultRangeFields keep the split forms for
 * padding and for IsRestrictedValue.
 */
#include "engine/pattern_line.h"

#include "engine/comma_text.h"

namespace rq {

TPatternFields::TPatternFields(std::string_view line) : fields_(SplitCommaText(line)) {}

TPatternFields TPatternFields::Padded(std::string_view line) {
    TPatternFields fields(line);
    const TPatternFields& empty = EmptyPatternFields();
    // The loop starts at the line's own count, so present fields are never overwritten; a line
    // that already has 100 or more fields comes back as split.
    for (int i = fields.Count(); i < PatternField::Count; ++i)
        fields.fields_.push_back(empty[i]);
    return fields;
}

const std::string& TPatternFields::operator[](int field) const {
    // The function-local static lets a missing field still be returned by reference.
    static const std::string none;
    if (field < 0 || field >= Count()) return none;
    return fields_[static_cast<std::size_t>(field)];
}

void TPatternFields::Set(int field, std::string value) {
    if (field < 0) return;
    // Growth fills the gap with empty strings, so setting field 99 on an empty list gives 100
    // fields.
    if (field >= Count()) fields_.resize(static_cast<std::size_t>(field) + 1);
    fields_[static_cast<std::size_t>(field)] = std::move(value);
}

std::string TPatternFields::Text() const {
    return JoinCommaText(fields_);
}

bool IsEmptyValue(std::string_view Text) {
    return Text.empty() || Text == "-" || Text == "," || Text == "\"-";
}

std::string NewPatternLines(std::string_view Field12, std::string_view Field35) {
    TPatternFields fields;
    // Setting the last field first sizes the list to all 100 fields, so every later Set lands
    // inside it.
    fields.Set(PatternField::Count - 1, "");
    fields.Set(PatternField::Included, "0");
    fields.Set(PatternField::RuleIndex, "0");
    fields.Set(PatternField::TrumpForTP, "4");
    fields.Set(PatternField::DummyPoints, std::string(Field12));
    for (int suit = 0; suit < 4; ++suit)
        fields.Set(PatternField::SingletonHonour(suit), "0");
    fields.Set(PatternField::AdvancedModeBid, std::string(Field35));
    return fields.Text();
}

std::string DefaultRangeLines() {
    // Starts from the declarer line (field 12 "1") and then sets each range field to its widest
    // span, which IsRestrictedValue treats as no limit.
    TPatternFields fields(NewPatternLines("1", ""));
    fields.Set(PatternField::HCP, "0-37");
    fields.Set(PatternField::LTC, "0-12");
    fields.Set(PatternField::Zar, "8-58");
    fields.Set(PatternField::TP, "0-37");
    fields.Set(PatternField::KR, "0-36");
    fields.Set(PatternField::KeyCards, "0-5");
    fields.Set(PatternField::Aces, "0-4");
    fields.Set(PatternField::Kings, "0-4");
    fields.Set(PatternField::Controls, "0-12");
    for (int suit = 0; suit < 4; ++suit) {
        fields.Set(PatternField::Length(suit), "0-13");
        fields.Set(PatternField::PairLength(suit), "0-13");
    }
    fields.Set(PatternField::PairHCP, "0-40");
    fields.Set(PatternField::PairLTC, "0-24");
    fields.Set(PatternField::PairZar, "16-90");
    fields.Set(PatternField::PairTP, "0-55");
    fields.Set(PatternField::PairKR, "0-63");
    return fields.Text();
}

const std::string& EmptyPatternLine() {
    static const std::string line = NewPatternLines("0", "");
    return line;
}

const std::string& DeclarerPatternLine() {
    static const std::string line = NewPatternLines("1", "");
    return line;
}

const std::string& DefaultRangeTemplate() {
    static const std::string line = DefaultRangeLines();
    return line;
}

const TPatternFields& EmptyPatternFields() {
    // The first call here also builds EmptyPatternLine's static, inside this initializer.
    static const TPatternFields fields(EmptyPatternLine());
    return fields;
}

const TPatternFields& DefaultRangeFields() {
    static const TPatternFields fields(DefaultRangeTemplate());
    return fields;
}

bool IsRestrictedValue(std::string_view text, int field) {
    // Example: for the HCP field, "0-37" and "-" limit nothing, while "12-14" does. A field with
    // no range in the template is compared with the template's own text there, such as "0" for
    // field 0.
    return !IsEmptyValue(text) && text != DefaultRangeFields()[field];
}

void ConvertPatternList(std::vector<std::string>& Lines) {
    if (Lines.empty()) return;
    // Only the first line is checked; if it has exactly 100 fields, the whole list is taken as
    // current.
    if (TPatternFields(Lines.front()).Count() == PatternField::Count) return;
    for (std::string& line : Lines) {
        TPatternFields fields(line);
        // Shorter lines are padded with empty fields up to 100. Other lines go through the split
        // and join without fields being added.
        if (fields.Count() < PatternField::Count) fields.Set(PatternField::Count - 1, "");
        line = fields.Text();
    }
}

} // namespace rq
