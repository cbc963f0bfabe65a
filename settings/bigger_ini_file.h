#pragma once

#include "engine/form_bounds.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rq {

// An INI file held completely in memory: an ordered list of sections, each
// with its raw lines. Section names and keys match without regard to letter
// case; lines are kept exactly as read or written (a key is the text before
// the first "=", untrimmed). Nothing reaches the disk before UpdateFile, and a
// document that goes out of scope is discarded.
//
// File format written: UTF-8 without a byte-order mark, CR LF line ends, each
// section with lines as "[name]", its lines, one empty line.
class TBiggerINIFile {
public:
    struct Section {
        std::string Name;
        std::vector<std::string> Lines;
    };

    // Binds the document to fullName and loads the file when it exists (a
    // missing file gives an empty document). With sortedSections the section
    // list is kept in ascending order without regard to case. When the file
    // exists but cannot be read, the document stays empty and LoadError()
    // holds the message.
    TBiggerINIFile(std::filesystem::path fullName, bool sortedSections);

    const std::filesystem::path& FullName() const { return FullName_; }
    const std::string& LoadError() const { return LoadError_; }
    bool Modified() const { return Modified_; }
    const std::vector<Section>& Sections() const { return Sections_; }

    // The value after the key's "=", or def when the section or key is missing.
    // A bare line holding only the key text is no key.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    // Stores key=value, or the bare key when value is empty (which then reads
    // back as the default) unless SetBareEmptyKeys(false) asked for "key=".
    // An empty key erases the whole section. A key present in another letter
    // case is replaced with the writer's spelling. A section, key or value
    // holding a line break (or a key holding "=") would put other lines
    // into the file: it is refused and the answer is false; a refused value
    // also takes the key's old line (so it reads as the default).
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    // The first write refused in this document, so that a caller writing many
    // values can check once and name it.
    struct RefusedKey {
        std::string Section;
        std::string Key;
    };
    const std::optional<RefusedKey>& FirstRefused() const { return FirstRefused_; }
    void SetBareEmptyKeys(bool bare) { BareEmptyKeys_ = bare; }
    void EraseSection(std::string_view section);

    // Decimal, "0x"/"$" hexadecimal; anything else gives def.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;
    void WriteInteger(std::string_view section, std::string_view key, int32_t value);
    // "true" in any letter case or "1" is true, any other stored text false.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;
    void WriteBool(std::string_view section, std::string_view key, bool value);
    // Four integers split on commas or blanks; a part that is no integer gives
    // 10, 10, 100 or 100 in its place; any other count of parts gives def.
    TRect ReadRect(std::string_view section, std::string_view key, const TRect& def) const;
    void WriteRect(std::string_view section, std::string_view key, const TRect& value);

    // Writes the document to FullName (through a temporary file) when it was
    // modified, sorting every section's lines first when sortKeys. With an
    // empty FullName it only clears Modified. On failure returns false with the
    // message in error; the document and Modified stay as they were.
    bool UpdateFile(bool sortKeys, std::string& error);

private:
    // Index of the section: a binary search in a sorted document, else a
    // search starting at the one found last.
    std::ptrdiff_t findSection(std::string_view name) const;
    // The line of section `index` that holds `key`, or nullptr. A long section
    // gets an index of its keys on its first read, so that reading all its
    // keys takes time in proportion to its lines.
    const std::string* findLine(std::size_t index, std::string_view key) const;
    // Every change of the sections or their lines drops the key indexes.
    void changed() { KeyIndexes_.clear(); }
    Section& sectionForWrite(std::string_view name);
    void eraseKey(std::string_view section, std::string_view key);
    bool refuse(std::string_view section, std::string_view key);
    void load();

    std::filesystem::path FullName_;
    bool SortedSections_;
    std::vector<Section> Sections_;
    mutable std::size_t PrevSectionIndex_ = 0;
    // Section index -> (key in lower case -> its first line).
    mutable std::unordered_map<std::size_t, std::unordered_map<std::string, std::size_t>>
        KeyIndexes_;
    bool Modified_ = false;
    bool BareEmptyKeys_ = true;
    std::string LoadError_;
    std::optional<RefusedKey> FirstRefused_;
};

} // namespace rq
