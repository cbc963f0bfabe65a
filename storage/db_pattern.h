#pragma once

#include "storage/editable_row.h"

#include <cstdint>
#include <string>

namespace rq {

class SqliteConnection;

// One pattern row of a pattern set: one pattern line, `patternstring`, kept
// whole. Nothing here commits; the set's owner does.
class TDBPattern {
public:
    explicit TDBPattern(SqliteConnection& connection) : connection_(connection) {}

    std::uint32_t patternid = 0;
    std::int32_t serialnumber = 0;
    // The loaded row; callers write `patternstring` (normally via SetPatterns).
    TEditableRow Row;

    // A new row holding the empty pattern template. Throws with set id 0.
    void Insert(std::uint32_t SetId, std::int32_t Serial);
    // Loads the row of that set and serial; a missing row leaves patternid 0.
    void Load(std::uint32_t SetId, std::int32_t Serial);
    // Writes a changed pattern text. A pattern whose row has gone missing is
    // inserted again, so its text is not lost.
    void Save(std::uint32_t SetId);
    void Delete();

    std::string PatternString() const { return Row.GetText("patternstring"); }

private:
    SqliteConnection& connection_;
};

} // namespace rq
