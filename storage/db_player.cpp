/*
 * Reads and writes one seat's player row, found by project id and seat letter. It hands the player
 * id to the pattern set, which does all the pattern work.
 */
#include "storage/db_player.h"

#include "storage/sqlite_statement.h"

namespace rq {

TDBPlayer::TDBPlayer(int SeatIndex, SqliteConnection& connection)
    : seat(SeatLetters[SeatIndex]), PatternSet(connection), connection_(connection) {}

void TDBPlayer::Insert(std::uint32_t ProjectId) {
    SqliteStatement insert(connection_, "insert into player (projectid, seat) values (?1, ?2)");
    insert.bindInt(1, ProjectId);
    insert.bindText(2, seat);
    const auto id = static_cast<std::uint32_t>(insert.runInsert());
    PatternSet.Insert(id, 0, seat != "S");
    playerid = id;
    Row.Clear();
}

void TDBPlayer::Load(std::uint32_t ProjectId) {
    SqliteStatement select(connection_,
                           "select * from player where projectid = ?1 and seat = ?2 limit 1");
    select.bindInt(1, ProjectId);
    select.bindText(2, seat);
    if (select.step()) {
        Row.Load(select);
        playerid = static_cast<std::uint32_t>(Row.GetInt("playerid"));
    } else {
        Row.Clear();
        playerid = 0;
    }
    select.reset();
    // With playerid 0 and library id 0, the set load finds nothing and is left empty.
    PatternSet.Load(playerid, 0);
}

void TDBPlayer::Delete() {
    PatternSet.Delete();
    SqliteStatement remove(connection_, "delete from player where playerid = ?1");
    remove.bindInt(1, playerid);
    remove.run();
}

} // namespace rq
