// The operations of TProjectBoards on all boards of a project at once.
#include "engine/error_log.h"
#include "engine/numbers.h"
#include "resources/texts.h"
#include "storage/board_places.h"
#include "storage/committed_work.h"
#include "storage/db_board.h"
#include "storage/db_board_played.h"
#include "storage/project_boards.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_savepoint.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace rq {

namespace {

// Runs `statements` with `values` bound to ?1, ?2 ..., all or none.
void runAll(SqliteConnection& connection, std::initializer_list<const char*> statements,
            std::initializer_list<std::int64_t> values) {
    SqliteSavepoint savepoint(connection);
    for (const char* sql : statements) {
        SqliteStatement statement(connection, sql);
        int index = 1;
        for (const std::int64_t value : values)
            statement.bindInt(index++, value);
        statement.run();
    }
    savepoint.release();
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ",") + name;
    return text;
}

std::string placeholders(std::size_t count) {
    std::string text;
    for (std::size_t i = 1; i <= count; ++i)
        text += (i > 1 ? ",?" : "?") + std::to_string(i);
    return text;
}

std::vector<std::string> decisionColumns() {
    std::vector<std::string> names;
    for (const std::string_view name : InvFieldNames)
        names.emplace_back(name);
    return names;
}

// The genericData row that says a project's boards are parked: a project
// without boards parks none, and its copy must still be told apart from one
// that is gone.
constexpr std::string_view kParkedMark = "parkedboards";
// The mark's value: the parked rows are the boards as last saved, or (while a
// command that leaves the project unsaved has exchanged them) the unsaved
// ones, the project holding those last saved.
constexpr std::string_view kParkedLastSave = "true";
constexpr std::string_view kParkedUnsaved = "unsaved";

void deleteParkedMarks(SqliteConnection& connection, std::optional<std::uint32_t> projectId) {
    SqliteStatement remove(connection, projectId ? "delete from genericData where tablename = ?1 "
                                                   "and keyname = ?2"
                                                 : "delete from genericData where tablename = ?1");
    remove.bindText(1, kParkedMark);
    if (projectId) remove.bindText(2, std::to_string(*projectId));
    remove.run();
}

void markParked(SqliteConnection& connection, std::uint32_t projectId) {
    deleteParkedMarks(connection, projectId);
    SqliteStatement mark(connection, "insert into genericData (tablename, keyname, cValue) "
                                     "values (?1, ?2, ?3)");
    mark.bindText(1, kParkedMark);
    mark.bindText(2, std::to_string(projectId));
    mark.bindText(3, kParkedLastSave);
    mark.run();
}

// The mark tells the other place after an exchange.
void turnParkedMark(SqliteConnection& connection, std::uint32_t projectId) {
    SqliteStatement turn(connection,
                         "update genericData set cValue = case when cValue = ?3 then ?4 else ?3 "
                         "end where tablename = ?1 and keyname = ?2");
    turn.bindText(1, kParkedMark);
    turn.bindText(2, std::to_string(projectId));
    turn.bindText(3, kParkedLastSave);
    turn.bindText(4, kParkedUnsaved);
    turn.run();
}

// Whether the project has rows in `place`.
bool hasRowsIn(SqliteConnection& connection, std::uint32_t projectId, TBoardPlace place) {
    SqliteStatement query(connection, "select exists (select 1 from boardplayed where projectid = "
                                      "?1) or exists (select 1 from board where projectid = ?1)");
    query.bindInt(1, BoardRowsId(projectId, place));
    return query.step() && query.columnInt64(0) != 0;
}

// A parked copy of the project: its mark, or parked rows an older version
// left without one.
bool parkedCopyExists(SqliteConnection& connection, std::uint32_t projectId) {
    SqliteStatement mark(connection, "select exists (select 1 from genericData where tablename = "
                                     "?1 and keyname = ?2)");
    mark.bindText(1, kParkedMark);
    mark.bindText(2, std::to_string(projectId));
    return (mark.step() && mark.columnInt64(0) != 0) ||
           hasRowsIn(connection, projectId, TBoardPlace::LastSave);
}

// The stored id of every place but the project's own lies at or below this.
std::int64_t highestHiddenId() {
    return BoardRowsRange(TBoardPlace::LastSave).Highest;
}

// The settings that say what a project's boards hold: whether South was
// dealt on fixed cards, the strain and vulnerability of the lead results,
// what the decision rows were built from. Keyed, as the rows are stored, by
// the id of the boards' place, so that they go wherever the boards go and
// never describe other boards. In lower case, as settings are stored.
constexpr std::array<std::string_view, 4> kBoardSettings = {"usecards", "ddleads", "ddleadsvul",
                                                            "bd_created"};

// "tablename in (...)" for the board settings, bound by bindBoardSettings
// from ?first on.
std::string boardSettingsIn(int first) {
    std::string text = "tablename in (";
    for (std::size_t i = 0; i < kBoardSettings.size(); ++i)
        text += (i > 0 ? ",?" : "?") + std::to_string(first + static_cast<int>(i));
    return text + ")";
}

void bindBoardSettings(SqliteStatement& statement, int first) {
    for (const std::string_view name : kBoardSettings)
        statement.bindText(first++, name);
}

// Runs `sql` with the keys of the places `keys` bound to ?1, ?2 ... and the
// board settings after them.
void runOnBoardSettings(SqliteConnection& connection, const std::string& sql,
                        std::initializer_list<std::int64_t> keys) {
    SqliteStatement statement(connection, sql);
    int index = 1;
    for (const std::int64_t key : keys)
        statement.bindText(index++, std::to_string(key));
    bindBoardSettings(statement, index);
    statement.run();
}

void deleteBoardSettings(SqliteConnection& connection, std::int64_t key) {
    runOnBoardSettings(
        connection, "delete from genericData where keyname = ?1 and " + boardSettingsIn(2), {key});
}

// The board settings of the rows stored under `from` become those of a copy
// stored under `to` on `target`.
void copyBoardSettings(SqliteConnection& source, std::int64_t from, SqliteConnection& target,
                       std::int64_t to) {
    deleteBoardSettings(target, to);
    SqliteStatement read(source, "select tablename, cValue from genericData where keyname = ?1 "
                                 "and " +
                                     boardSettingsIn(2));
    read.bindText(1, std::to_string(from));
    bindBoardSettings(read, 2);
    SqliteStatement write(target, "insert into genericData (tablename, keyname, cValue) values "
                                  "(?1, ?2, ?3)");
    while (read.step()) {
        write.bindColumn(1, read, 0);
        write.bindText(2, std::to_string(to));
        write.bindColumn(3, read, 1);
        write.run();
    }
}

// Moves the project's rows from one place to another, the settings that
// describe them with them; ids, sequence numbers and contents stay.
void moveBoardRows(SqliteConnection& connection, std::uint32_t projectId, TBoardPlace from,
                   TBoardPlace to) {
    const std::int64_t source = BoardRowsId(projectId, from);
    const std::int64_t target = BoardRowsId(projectId, to);
    SqliteSavepoint savepoint(connection);
    runAll(connection,
           {"update biddingdecision set projectid = ?2 where projectid = ?1",
            "update board set projectid = ?2 where projectid = ?1",
            "update boardplayed set projectid = ?2 where projectid = ?1"},
           {source, target});
    deleteBoardSettings(connection, target);
    runOnBoardSettings(connection,
                       "update genericData set keyname = ?2 where keyname = ?1 and " +
                           boardSettingsIn(3),
                       {source, target});
    savepoint.release();
}

// The rows stored under `key` (a project's own place, or one of its hidden
// ones) go.
void deleteRowsAt(SqliteConnection& connection, std::int64_t key) {
    runAll(connection,
           {"delete from biddingdecision where projectid = ?1",
            "delete from board where projectid = ?1",
            "delete from boardplayed where projectid = ?1"},
           {key});
}

// The parked copy takes the place of the project's boards; the caller
// commits.
void giveBackParkedBoards(SqliteConnection& connection, std::uint32_t projectId) {
    deleteRowsAt(connection, projectId);
    moveBoardRows(connection, projectId, TBoardPlace::LastSave, TBoardPlace::Own);
    deleteParkedMarks(connection, projectId);
}

// Whether the rows of two places differ in anything but where they are
// stored: the same sequence numbers, each with the same values. A yes counts
// by its number, as the readers take it, whichever way it was stored. Each
// row is looked up by its sequence number, and the first difference ends
// the read.
bool boardRowsDiffer(SqliteConnection& connection, std::int64_t one, std::int64_t other) {
    const std::pair<const char*, std::vector<std::string>> tables[] = {
        {"boardplayed", TDBBoardPlayed::DataColumns()},
        {"board", TDBBoard::DataColumns()},
        {"biddingdecision", decisionColumns()}};
    for (const auto& [table, columns] : tables) {
        std::string same;
        for (const std::string& column : columns) {
            const auto of = [&](const char* row) {
                const std::string value = std::string(row) + "." + column;
                return column == "hasddscores" ? "(coalesce(cast(" + value + " as real), 0) <> 0)"
                                               : value;
            };
            same += (same.empty() ? "" : " and ") + of("a") + " is " + of("b");
        }
        const std::string name(table);
        const std::string counts = "(select count(*) from " + name + " where projectid = ?1) <> " +
                                   "(select count(*) from " + name + " where projectid = ?2)";
        const std::string unmatched = "exists (select 1 from " + name + " a left join " + name +
                                      " b on b.projectid = ?2 and b.sequenceid = a.sequenceid "
                                      "where a.projectid = ?1 and (b.sequenceid is null or not (" +
                                      same + ")))";
        SqliteStatement differ(connection, "select " + counts + " or " + unmatched);
        differ.bindInt(1, one);
        differ.bindInt(2, other);
        if (differ.step() && differ.columnInt64(0) != 0) return true;
    }
    return false;
}

// Restores a row store's transaction mode when an operation ends.
class OwnTransactionOff {
public:
    explicit OwnTransactionOff(TDBBoardPlayed& store)
        : store_(store), was_(store.OwnTransaction()) {
        store_.SetOwnTransaction(false);
    }
    ~OwnTransactionOff() { store_.SetOwnTransaction(was_); }
    OwnTransactionOff(const OwnTransactionOff&) = delete;
    OwnTransactionOff& operator=(const OwnTransactionOff&) = delete;

private:
    TDBBoardPlayed& store_;
    bool was_;
};

} // namespace

void TProjectBoards::DeleteAllBoards() {
    renewGeneration();
    if (!inBatch_) connection_->commit();
    DeleteBoardRows(projectId_, *connection_);
    if (!inBatch_) connection_->commit();
    boardRefs_.clear();
    count_ = 0;
    currentIndex_ = 0;
}

void TProjectBoards::DeleteBoardRows(std::uint32_t projectId, SqliteConnection& connection) {
    deleteRowsAt(connection, projectId);
}

void TProjectBoards::DeleteProjectBoards(std::uint32_t projectId, SqliteConnection& connection) {
    if (projectId == 0) return;
    TProjectBoards list(connection);
    list.SetProject(projectId);
    list.DeleteAllBoards();
}

void TProjectBoards::DeleteOrphanBoards() {
    // Every deletion commits, which would close a query still being read:
    // collect the ids first.
    std::vector<std::uint32_t> orphans;
    {
        SqliteStatement select(
            *connection_,
            "select boardplayed.projectid as PID from boardplayed left outer join project on "
            "(boardplayed.projectid = project.projectid) where boardplayed.projectid between ?1 "
            "and ?2 and project.projectid is null group by boardplayed.projectid");
        const TBoardRowsRange own = BoardRowsRange(TBoardPlace::Own);
        select.bindInt(1, own.Lowest);
        select.bindInt(2, own.Highest);
        while (select.step())
            orphans.push_back(static_cast<std::uint32_t>(select.columnInt64(0)));
    }
    TProjectBoards list(*connection_);
    for (const std::uint32_t projectId : orphans) {
        list.SetProject(projectId);
        list.DeleteAllBoards();
    }
}

void TProjectBoards::DeleteTemporaryBoards(SqliteConnection& connection) {
    CommitWork(connection, [&] {
        runAll(connection,
               {"delete from biddingdecision where projectid <= ?1",
                "delete from board where projectid <= ?1",
                "delete from boardplayed where projectid <= ?1"},
               {highestHiddenId()});
        SqliteStatement settings(connection, "delete from genericData where cast(keyname as "
                                             "integer) <= ?1 and " +
                                                 boardSettingsIn(2));
        settings.bindInt(1, highestHiddenId());
        bindBoardSettings(settings, 2);
        settings.run();
        deleteParkedMarks(connection, std::nullopt);
    });
}

bool TProjectBoards::HoldsTemporaryBoards(SqliteConnection& connection) {
    bool found = false;
    // The rows DeleteTemporaryBoards removes.
    ReadJoiningRun(connection, [&] {
        SqliteStatement query(connection,
                              "select exists (select 1 from boardplayed where projectid <= ?1) "
                              "or exists (select 1 from board where projectid <= ?1) "
                              "or exists (select 1 from biddingdecision where projectid <= ?1)");
        query.bindInt(1, highestHiddenId());
        found = query.step() && query.columnInt64(0) != 0;
    });
    return found;
}

bool TProjectBoards::MoveTemporaryBoards(std::uint32_t projectId, SqliteConnection& connection) {
    bool found = false;
    // One commit: cut off between the deletion and the move, the project
    // would be empty and its parked copy deleted at the next opening.
    CommitWork(connection, [&] {
        // Without a copy to put back, the boards are all the project has.
        found = parkedCopyExists(connection, projectId);
        if (found) giveBackParkedBoards(connection, projectId);
    });
    if (!found)
        LogError("project " + std::to_string(projectId) +
                 ": no parked copy of its boards was found; its boards were kept");
    return found;
}

bool TProjectBoards::SwapParkedBoards(std::uint32_t projectId, SqliteConnection& connection) {
    bool found = false;
    CommitWork(connection, [&] {
        found = parkedCopyExists(connection, projectId);
        if (!found) return;
        // Through a place of their own: a project's sequence numbers are unique.
        using enum TBoardPlace;
        moveBoardRows(connection, projectId, Own, Passing);
        moveBoardRows(connection, projectId, LastSave, Own);
        moveBoardRows(connection, projectId, Passing, LastSave);
        turnParkedMark(connection, projectId);
    });
    return found;
}

std::vector<std::uint32_t> TProjectBoards::TakeBackLastSavedBoards(SqliteConnection& connection) {
    std::vector<std::uint32_t> given;
    std::vector<std::uint32_t> changed;
    CommitWork(connection, [&] {
        {
            SqliteStatement parked(connection,
                                   "select project.projectid from genericData join project on "
                                   "genericData.keyname = cast(project.projectid as text) where "
                                   "genericData.tablename = ?1 and genericData.cValue = ?2");
            parked.bindText(1, kParkedMark);
            parked.bindText(2, kParkedLastSave);
            while (parked.step())
                given.push_back(static_cast<std::uint32_t>(parked.columnInt64(0)));
        }
        for (const std::uint32_t id : given) {
            // Boards still as saved need no word: the copy goes, as a save
            // would drop it.
            if (!boardRowsDiffer(connection, id, BoardRowsId(id, TBoardPlace::LastSave))) {
                DropParkedBoards(id, connection);
                continue;
            }
            changed.push_back(id);
            giveBackParkedBoards(connection, id);
        }
    });
    return changed;
}

void TProjectBoards::DropParkedBoards(std::uint32_t projectId, SqliteConnection& connection) {
    const std::int64_t parked = BoardRowsId(projectId, TBoardPlace::LastSave);
    deleteRowsAt(connection, parked);
    deleteBoardSettings(connection, parked);
    deleteParkedMarks(connection, projectId);
}

void TProjectBoards::SetBoardsAside(std::uint32_t projectId, SqliteConnection& connection) {
    CommitWork(connection, [&] {
        moveBoardRows(connection, projectId, TBoardPlace::Own, TBoardPlace::SetAside);
    });
}

void TProjectBoards::TakeBoardsBack(std::uint32_t projectId, SqliteConnection& connection) {
    CommitWork(connection, [&] {
        DeleteBoardRows(projectId, connection);
        moveBoardRows(connection, projectId, TBoardPlace::SetAside, TBoardPlace::Own);
    });
}

void TProjectBoards::TakeBackBoardsLeftAside(SqliteConnection& connection) {
    CommitWork(connection, [&] {
        std::vector<std::uint32_t> projects;
        {
            // The projects whose rows are set aside, where the project still exists.
            SqliteStatement aside(connection, "select distinct projectid from boardplayed where "
                                              "projectid between ?1 and ?2");
            const TBoardRowsRange range = BoardRowsRange(TBoardPlace::SetAside);
            aside.bindInt(1, range.Lowest);
            aside.bindInt(2, range.Highest);
            SqliteStatement exists(connection, "select 1 from project where projectid = ?1");
            while (aside.step()) {
                const std::optional<TBoardRowsOwner> owner = BoardRowsOwner(aside.columnInt64(0));
                if (!owner) continue;
                exists.bindInt(1, owner->ProjectId);
                if (exists.step()) projects.push_back(owner->ProjectId);
                exists.reset();
            }
        }
        for (const std::uint32_t id : projects)
            if (!hasRowsIn(connection, id, TBoardPlace::Own))
                moveBoardRows(connection, id, TBoardPlace::SetAside, TBoardPlace::Own);
    });
}

void TProjectBoards::CopyBoardsTo(std::uint32_t targetId, SqliteConnection& target,
                                  TBoardPlace place) {
    const std::int64_t written = BoardRowsId(targetId, place);
    // Reading and writing the same rows would copy the copies.
    if (&target == connection_ && written == projectId_)
        throw std::logic_error("boards copied onto themselves");

    SqliteSavepoint savepoint(target);
    if (place == TBoardPlace::LastSave) {
        markParked(target, targetId);
        copyBoardSettings(*connection_, projectId_, target, written);
    }
    const std::vector<std::string>& playedColumns = TDBBoardPlayed::DataColumns();
    SqliteStatement sourcePlayed(*connection_, "select sequenceid," + joined(playedColumns) +
                                                   " from boardplayed where projectid = ?1");
    sourcePlayed.bindInt(1, projectId_);
    if (!sourcePlayed.step()) {
        savepoint.release();
        return;
    }

    // The copy reads the source forwards while it writes the target; the
    // project id filter keeps a copy within one database from reading its own
    // new rows.
    SqliteStatement insertPlayed(target, "insert into boardplayed (projectid,sequenceid," +
                                             joined(playedColumns) + ") values (" +
                                             placeholders(playedColumns.size() + 2) + ")");
    do {
        insertPlayed.bindInt(1, written);
        for (int column = 0; column <= static_cast<int>(playedColumns.size()); ++column)
            insertPlayed.bindColumn(column + 2, sourcePlayed, column);
        insertPlayed.run();
    } while (sourcePlayed.step());

    // Each copied row links to the new boardplayed row of its project and
    // sequence, as the source rows did.
    SqliteStatement link(target, "select boardplayedid from boardplayed where projectid = ?1 and "
                                 "sequenceid = ?2");
    const auto copyRows = [&](const std::string& table, const std::vector<std::string>& columns,
                              int booleanColumn) {
        SqliteStatement source(*connection_, "select sequenceid," + joined(columns) + " from " +
                                                 table + " where projectid = ?1");
        source.bindInt(1, projectId_);
        SqliteStatement insert(
            target, "insert into " + table + " (boardplayedid,projectid,sequenceid," +
                        joined(columns) + ") values (" + placeholders(columns.size() + 3) + ")");
        while (source.step()) {
            link.bindInt(1, written);
            link.bindColumn(2, source, 0);
            if (link.step())
                insert.bindInt(1, link.columnInt64(0));
            else
                insert.bindNull(1);
            link.reset();
            insert.bindInt(2, written);
            for (int column = 0; column <= static_cast<int>(columns.size()); ++column) {
                if (column == booleanColumn)
                    insert.bindBool(column + 3, source.columnBool(column));
                else
                    insert.bindColumn(column + 3, source, column);
            }
            insert.run();
        }
    };
    const auto& boardColumns = TDBBoard::DataColumns();
    const auto hasdd = std::find(boardColumns.begin(), boardColumns.end(), "hasddscores");
    copyRows("board", boardColumns, static_cast<int>(hasdd - boardColumns.begin()) + 1);
    copyRows("biddingdecision", decisionColumns(), -1);
    savepoint.release();
}

StoreResult TProjectBoards::AppendBoardsFrom(const std::vector<std::string>& sequenceIds,
                                             TProjectBoards& target) {
    if (sequenceIds.empty()) return {};

    // Check every number first: a board the source lacks must not become an
    // empty board in the target.
    std::vector<std::int32_t> sequences;
    {
        SqliteStatement exists(*connection_, "select 1 from boardplayed where projectid = ?1 and "
                                             "sequenceid = ?2");
        for (const std::string& text : sequenceIds) {
            int sequence = 0;
            bool found = TryTextToInt(text, sequence);
            if (found) {
                exists.bindInt(1, projectId_);
                exists.bindInt(2, sequence);
                found = exists.step();
                exists.reset();
            }
            if (!found) {
                finishRead();
                return StoreResult::Refused(Tx(TextId::sb_appendmissing) + " " + text + ".");
            }
            sequences.push_back(sequence);
        }
    }
    finishRead();

    std::int32_t next = 0;
    if (target.GetCount() > 0) {
        target.SetIndex(target.GetCount() - 1);
        next = target.CurrentSequenceId();
    }
    {
        // One board is a load, an insert and a save: all boards go in one
        // savepoint so that a failure leaves the target as it was.
        OwnTransactionOff sourceMode(*current_);
        OwnTransactionOff targetMode(*target.current_);
        SqliteSavepoint savepoint(*target.connection_);
        for (const std::int32_t sequence : sequences) {
            current_->LoadBySequence(projectId_, sequence);
            TBoardData copy = current_->GetBoardData();
            copy.projectid = target.projectId_;
            copy.sequenceid = ++next;
            target.current_->Insert(copy);
            target.current_->Save(copy, false);
        }
        savepoint.release();
    }
    if (!target.inBatch_) target.connection_->commit();
    if (connection_ != target.connection_) finishRead();
    return {};
}

} // namespace rq
