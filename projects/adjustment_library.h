#pragma once
// The library of named total-point adjustment sets as its dialog uses it:
// listed, saved under a name, read back, deleted and one marked as the
// default. Names are bound values matched exactly.

#include "projects/pattern_library.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rq {

class SqliteConnection;
class UserPort;

// What the library dialog is shown for; the values are those of AdjLibraryMode.
enum class TAdjLibraryMode { Save = 0, Read = 1, Maintenance = 2 };

struct TAdjListRow {
    std::uint32_t Id = 0;
    std::string Name;
    bool IsDefault = false;
};

// Every set in the order stored. Commits.
std::vector<TAdjListRow> LoadAdjustmentList(SqliteConnection& connection);

// Stores `fields` (the adjustment text) under `name`: a set of that name is
// replaced, keeping its default mark, only after "Replace this item? (name)"
// is answered Yes. NotFound for an empty name.
TLibraryOutcome SaveAdjustments(SqliteConnection& connection, const std::string& name,
                                const std::string& fields, UserPort& port);

// The stored adjustment text of the set named `name`; none when there is none.
std::optional<std::string> ReadAdjustments(SqliteConnection& connection, const std::string& name);

// Deletes the set after "Remove this item? (name)" is answered Yes.
TLibraryOutcome DeleteAdjustments(SqliteConnection& connection, std::uint32_t id, UserPort& port);

// The set becomes the one default set.
void SetDefaultAdjustments(SqliteConnection& connection, std::uint32_t id);

} // namespace rq
