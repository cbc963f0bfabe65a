/*
 * Keeps an INI file in memory as an ordered list of sections, each a list of raw "key=value"
 * lines, and writes it back only when Modified_ is set. Key and section lookups fold ASCII letter
 * case. Sections are found by binary search when kept sorted, and otherwise by a scan that starts
 * at the last section found. Sections of sixteen lines or more get a key-to-position index, built
 * on first lookup. Writers call changed() around structural edits. UpdateFile writes every
 * non-empty section with CRLF line ends through an atomic write.
 */
#include "settings/bigger_ini_file.h"

#include "engine/atomic_file.h"
#include "engine/file_utilities.h"

#include <algorithm>
#include <system_error>
#include <unordered_set>

namespace rq {
namespace {

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Letter case is folded for ASCII only; other bytes compare as they are.
int compareText(std::string_view a, std::string_view b) {
    // Texts are compared byte by byte after folding; a text that is a prefix of a longer one sorts
    // first, so "Key" comes before "keys".
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(lowerAscii(a[i]));
        const auto cb = static_cast<unsigned char>(lowerAscii(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compareText(a, b) == 0;
}

std::string foldedText(std::string_view text) {
    std::string folded(text);
    for (char& c : folded)
        c = lowerAscii(c);
    return folded;
}

// Sections with fewer lines are searched line by line.
constexpr std::size_t kIndexedSectionLines = 16;

bool isHeader(std::string_view line) {
    // Any line of two or more characters that starts with "[" and ends with "]" is a header, so
    // "[]" opens a section with an empty name.
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// The key of a line is the text before its first "="; bare lines have none.
bool lineHasKey(std::string_view line, std::string_view key) {
    const auto eq = line.find('=');
    // The key part is compared as it stands, so " Name=x" does not match the key "Name".
    return eq != std::string_view::npos && sameText(line.substr(0, eq), key);
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Decimal with an optional sign, or "$"/"0x" hexadecimal (up to 32 bits,
// taken as two's complement); leading blanks are allowed, nothing after.
bool parseInteger(std::string_view text, int32_t& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    std::string_view hex;
    bool isHex = true;
    if (text.starts_with('$'))
        hex = text.substr(1);
    else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        hex = text.substr(2);
    else
        isHex = false;
    if (isHex) {
        // At most eight hex digits are taken, so "$FFFFFFFF" reads as -1 and "$100000000" is
        // refused.
        if (hex.empty() || hex.size() > 8 || !std::all_of(hex.begin(), hex.end(), isHexDigit))
            return false;
        value =
            static_cast<int32_t>(static_cast<uint32_t>(std::stoul(std::string(hex), nullptr, 16)));
        return true;
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + (c - '0');
        // Stopping once the magnitude passes 2^31 keeps the int64 from overflowing. 2^31 itself
        // passes only with a minus sign, which gives INT32_MIN.
        if (magnitude > int64_t{1} << 31) return false;
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT32_MAX) return false;
    value = static_cast<int32_t>(signedValue);
    return true;
}

// Comma text as the rectangle reader sees it: commas separate, blanks also end
// an element, two commas in a row give an empty element.
std::vector<std::string> splitCommaText(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t p = 0;
    auto skipBlanks = [&] {
        while (p < text.size() && static_cast<unsigned char>(text[p]) <= ' ')
            ++p;
    };
    skipBlanks();
    while (p < text.size()) {
        const std::size_t start = p;
        while (p < text.size() && text[p] != ',' && static_cast<unsigned char>(text[p]) > ' ')
            ++p;
        parts.emplace_back(text.substr(start, p - start));
        skipBlanks();
        if (p < text.size() && text[p] == ',') {
            ++p;
            // A trailing comma adds a final empty element, so "1,2," gives "1", "2", "". "1,,2"
            // gives "1", "", "2".
            if (p == text.size()) parts.emplace_back();
            skipBlanks();
        }
    }
    return parts;
}

bool isSkippedOnWrite(std::string_view line) {
    return line.empty() || line == " ";
}

} // namespace

TBiggerINIFile::TBiggerINIFile(std::filesystem::path fullName, bool sortedSections)
    : FullName_(std::move(fullName)), SortedSections_(sortedSections) {
    // A path without a file name part loads nothing and leaves the object empty.
    if (!FullName_.filename().empty()) load();
    // Sorting happens only here. After this, sectionForWrite inserts new sections at their sorted
    // place, which the binary search in findSection depends on.
    if (SortedSections_) {
        std::stable_sort(
            Sections_.begin(), Sections_.end(),
            [](const Section& a, const Section& b) { return compareText(a.Name, b.Name) < 0; });
    }
}

void TBiggerINIFile::load() {
    std::error_code ec;
    // A missing file is not an error: the object starts empty. A file that exists but does not
    // load also leaves it empty, and LoadError_ is handed over for the reason.
    if (!std::filesystem::exists(FullName_, ec)) return;
    std::vector<std::string> lines;
    if (!LoadFileAsUTF8(lines, FullName_, &LoadError_)) return;

    Section* current = nullptr;
    for (std::string& line : lines) {
        // Blank lines are dropped, and lines before the first header belong to no section and are
        // ignored.
        if (line.empty()) continue;
        if (isHeader(line)) {
            Sections_.push_back({line.substr(1, line.size() - 2), {}});
            current = &Sections_.back();
        } else if (current) {
            current->Lines.push_back(std::move(line));
        }
    }

    // A repeated section name: the first occurrence wins.
    std::unordered_set<std::string> seen;
    std::vector<Section> kept;
    kept.reserve(Sections_.size());
    for (Section& section : Sections_) {
        // Duplicates are matched on folded names, so [Main] and [MAIN] count as one. Dropping a
        // duplicate sets Modified_, so the next UpdateFile rewrites the file without it.
        if (seen.insert(foldedText(section.Name)).second)
            kept.push_back(std::move(section));
        else
            Modified_ = true;
    }
    Sections_ = std::move(kept);
}

std::ptrdiff_t TBiggerINIFile::findSection(std::string_view name) const {
    const std::size_t count = Sections_.size();
    if (count == 0) return -1;
    if (SortedSections_) {
        const auto at = std::lower_bound(
            Sections_.begin(), Sections_.end(), name,
            [](const Section& s, std::string_view n) { return compareText(s.Name, n) < 0; });
        // lower_bound finds the first section not below the name; only a case-folded equal name
        // there counts as found.
        if (at == Sections_.end() || !sameText(at->Name, name)) return -1;
        return at - Sections_.begin();
    }
    // The remembered index can lie past the end after sections were erased; the scan then starts
    // at 0.
    if (PrevSectionIndex_ >= count) PrevSectionIndex_ = 0;
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t i = (PrevSectionIndex_ + n) % count;
        if (sameText(Sections_[i].Name, name)) {
            PrevSectionIndex_ = i;
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

TBiggerINIFile::Section& TBiggerINIFile::sectionForWrite(std::string_view name) {
    if (const auto found = findSection(name); found >= 0) return Sections_[found];
    auto at = Sections_.end();
    // In a sorted file a new section goes to its sorted place; in an unsorted one it goes at the
    // end.
    if (SortedSections_) {
        at = std::upper_bound(
            Sections_.begin(), Sections_.end(), name,
            [](std::string_view n, const Section& s) { return compareText(n, s.Name) < 0; });
    }
    at = Sections_.insert(at, Section{std::string(name), {}});
    changed();
    PrevSectionIndex_ = static_cast<std::size_t>(at - Sections_.begin());
    return *at;
}

const std::string* TBiggerINIFile::findLine(std::size_t index, std::string_view key) const {
    const std::vector<std::string>& lines = Sections_[index].Lines;
    // Sections with fewer than sixteen lines are scanned. Larger ones get a map from folded key to
    // line position, built on first lookup and kept in KeyIndexes_.
    if (lines.size() < kIndexedSectionLines) {
        for (const std::string& line : lines)
            if (lineHasKey(line, key)) return &line;
        return nullptr;
    }
    auto indexed = KeyIndexes_.find(index);
    if (indexed == KeyIndexes_.end()) {
        indexed = KeyIndexes_.emplace(index, std::unordered_map<std::string, std::size_t>()).first;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const auto eq = lines[n].find('=');
            if (eq != std::string::npos)
                indexed->second.emplace(foldedText(std::string_view(lines[n]).substr(0, eq)), n);
        }
    }
    const auto found = indexed->second.find(foldedText(key));
    // The index holds positions, so it stays right only while the section's lines are not
    // inserted, removed or reordered.
    return found == indexed->second.end() ? nullptr : &lines[found->second];
}

std::string TBiggerINIFile::ReadString(std::string_view section, std::string_view key,
                                       std::string_view def) const {
    const auto index = findSection(section);
    if (index < 0) return std::string(def);
    const std::string* line = findLine(static_cast<std::size_t>(index), key);
    // The stored key may differ in case but always has the key's length, so the value starts right
    // after it. For the line "Width=120" and the key "width", the result is "120".
    return line ? line->substr(key.size() + 1) : std::string(def);
}

namespace {

bool holdsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

void TBiggerINIFile::eraseKey(std::string_view section, std::string_view key) {
    const auto index = findSection(section);
    if (index < 0) return;
    std::vector<std::string>& lines = Sections_[static_cast<std::size_t>(index)].Lines;
    const auto from = std::remove_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return lineHasKey(line, key); });
    // Every line with the key is removed, not only the first. When none matches, nothing changes
    // and Modified_ stays as it was.
    if (from == lines.end()) return;
    lines.erase(from, lines.end());
    changed();
    Modified_ = true;
}

bool TBiggerINIFile::refuse(std::string_view section, std::string_view key) {
    // Only the first refused write is remembered.
    if (!FirstRefused_) FirstRefused_ = RefusedKey{std::string(section), std::string(key)};
    return false;
}

bool TBiggerINIFile::WriteString(std::string_view section, std::string_view key,
                                 std::string_view value) {
    if (holdsLineBreak(section)) return refuse(section, key);
    if (holdsLineBreak(key) || key.find('=') != std::string_view::npos) return refuse(section, key);
    // A line break would split the text into extra lines when written, so such writes are refused.
    // A refused value still removes the key's existing line.
    if (holdsLineBreak(value)) {
        eraseKey(section, key);
        return refuse(section, key);
    }
    // An empty key erases the whole section and counts as success.
    if (key.empty()) {
        EraseSection(section);
        return true;
    }
    std::string line(key);
    // With BareEmptyKeys_, an empty value is written as the key alone. Such a line reads back as
    // the default, since only lines containing "=" have a key.
    if (!value.empty() || !BareEmptyKeys_) {
        line += '=';
        line += value;
    }
    Section& target = sectionForWrite(section);
    changed();
    for (std::string& existing : target.Lines) {
        if (!lineHasKey(existing, key)) continue;
        // Writing an identical line leaves Modified_ unchanged, so an unchanged value does not
        // force a file write.
        if (existing != line) {
            existing = std::move(line);
            Modified_ = true;
        }
        return true;
    }
    target.Lines.push_back(std::move(line));
    Modified_ = true;
    return true;
}

void TBiggerINIFile::EraseSection(std::string_view section) {
    const auto index = findSection(section);
    if (index < 0) return;
    Sections_.erase(Sections_.begin() + index);
    changed();
    Modified_ = true;
    if (PrevSectionIndex_ >= Sections_.size()) PrevSectionIndex_ = 0;
}

int32_t TBiggerINIFile::ReadInteger(std::string_view section, std::string_view key,
                                    int32_t def) const {
    int32_t value = 0;
    // A missing key reads as "", which parseInteger refuses, so def is returned; the same happens
    // for "12abc" and for values outside 32 bits.
    return parseInteger(ReadString(section, key, ""), value) ? value : def;
}

void TBiggerINIFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
    WriteString(section, key, std::to_string(value));
}

bool TBiggerINIFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    const std::string text = ReadString(section, key, def ? "True" : "False");
    // A missing key falls back to def through its text. Anything other than "true" in any case, or
    // "1", reads as false, so "yes" is false.
    return sameText(text, "true") || text == "1";
}

void TBiggerINIFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "True" : "False");
}

TRect TBiggerINIFile::ReadRect(std::string_view section, std::string_view key,
                               const TRect& def) const {
    const std::string text = ReadString(section, key, "");
    const std::vector<std::string> parts = splitCommaText(text);
    if (parts.size() != 4) return def;
    int32_t values[4] = {10, 10, 100, 100};
    for (std::size_t i = 0; i < 4; ++i) {
        int32_t v = 0;
        // Four elements are required, otherwise def is returned. An element that is not a number
        // keeps its fallback of 10, 10, 100 or 100, so "5,x,7,8" reads as 5, 10, 7, 8.
        if (parseInteger(parts[i], v)) values[i] = v;
    }
    return TRect{values[0], values[1], values[2], values[3]};
}

void TBiggerINIFile::WriteRect(std::string_view section, std::string_view key, const TRect& value) {
    WriteString(section, key,
                std::to_string(value.Left) + "," + std::to_string(value.Top) + "," +
                    std::to_string(value.Right) + "," + std::to_string(value.Bottom));
}

bool TBiggerINIFile::UpdateFile(bool sortKeys, std::string& error) {
    if (!Modified_) return true;
    // An object without a path just forgets its changes and reports success.
    if (FullName_.empty()) {
        Modified_ = false;
        return true;
    }
    if (sortKeys) {
        changed();
        for (Section& section : Sections_) {
            std::stable_sort(
                section.Lines.begin(), section.Lines.end(),
                [](const std::string& a, const std::string& b) { return compareText(a, b) < 0; });
        }
    }
    std::string text;
    for (const Section& section : Sections_) {
        // Sections without lines are left out, so an emptied section disappears on the next write.
        if (section.Lines.empty()) continue;
        text += "[" + section.Name + "]\r\n";
        for (const std::string& line : section.Lines) {
            if (isSkippedOnWrite(line)) continue;
            text += line;
            text += "\r\n";
        }
        text += "\r\n";
    }
    if (!WriteFileAtomically(FullName_, text, error)) return false;
    // Modified_ is cleared only after the atomic write succeeds, so after a failure the changes
    // stay pending and error carries the reason.
    Modified_ = false;
    return true;
}

} // namespace rq
