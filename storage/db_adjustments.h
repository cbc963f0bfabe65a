#pragma once

#include "engine/adjustment_values.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rq {

class SqliteConnection;

// One named set of the 40 total-point adjustment values and its row of table
// adjustments. At most one row carries the default mark; `isdefault` is
// stored as -1 or 0 and any non-zero value reads as true. Every operation
// that writes commits.
class TDBAdjustments : public TAdjustmentValues {
public:
    explicit TDBAdjustments(SqliteConnection& connection) : connection_(connection) {}

    std::uint32_t adjustmentsid = 0;
    std::string tpaname;
    bool isdefault = false;

    // Stores a new set (other rows' marks stay) and loads it.
    void Insert(const std::string& Fields, const std::string& Name, bool IsDefault);
    // Reads the row into the object; a missing row leaves the object as it was.
    void Load(std::uint32_t Id);
    // Writes FieldsText (not Values: GetFields(false) first to store them),
    // the name and the mark; a marked set first clears every other mark.
    // Nothing is written, and false returned, without a name or values text.
    bool Save();
    // Deletes the set's row and commits.
    void Delete();
    // The first set of that exact name (case-sensitive, lowest id); 0 for none.
    std::uint32_t FindByName(std::string_view Name);
    // Loads the set with the default mark. Without one, marks the set named as
    // the default set, or makes it from the default values.
    void LoadDefault();

private:
    SqliteConnection& connection_;
};

} // namespace rq
