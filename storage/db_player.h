#pragma once

#include "storage/db_pattern_set.h"
#include "storage/editable_row.h"

#include <cstdint>
#include <string>

namespace rq {

class SqliteConnection;

// One seat of a project: its player row and the pattern set that holds the
// seat's definition. Only TDBProject uses it, for all four seats in the order
// N, E, S, W. Nothing here commits.
class TDBPlayer {
public:
    // The seat letters of the player rows; never translated.
    static constexpr const char* SeatLetters[4] = {"N", "E", "S", "W"};

    TDBPlayer(int SeatIndex, SqliteConnection& connection);

    std::uint32_t playerid = 0;
    std::string seat;
    TEditableRow Row;
    TDBPatternSet PatternSet;

    // The player row and its pattern set: South starts with fixed cards, the
    // other seats with patterns.
    void Insert(std::uint32_t ProjectId);
    // A project without this seat leaves playerid 0 and an empty set.
    void Load(std::uint32_t ProjectId);
    // The player row itself is never rewritten; only its pattern set.
    void Save() { PatternSet.Save(); }
    void Delete();

private:
    SqliteConnection& connection_;
};

} // namespace rq
