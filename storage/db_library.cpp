/*
 * Ties a library row to its pattern set. Insert reuses or creates the scratch item inside one
 * commit. Load reads the row by id, then the set owned by that library id. Save and Delete wrap
 * the row work and the set work in CommitWork, so both are kept or neither is. libraryid, set by
 * Load, is the key every later Save and Delete uses, so Load (directly or through Insert) must
 * come first.
 */
#include "storage/db_library.h"

#include "storage/committed_work.h"
#include "storage/first_id.h"
#include "storage/scratch_name.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_statement.h"

namespace rq {

TDBLibrary::TDBLibrary(SqliteConnection& connection)
    : PatternSet(connection), connection_(connection) {}

void TDBLibrary::Insert(bool UsePatterns) {
    // An existing scratch item is loaded unchanged, so Insert never makes a second one.
    if (const std::uint32_t scratch = FindByName(no_name)) {
        Load(scratch);
        return;
    }
    std::uint32_t id = 0;
    CommitWork(connection_, [&] {
        SqliteStatement insert(connection_, "insert into library (itemname) values (?1)");
        insert.bindText(1, no_name);
        id = static_cast<std::uint32_t>(insert.runInsert());
        // The set is inserted with PlayerId 0, so its row points at this library id; it shares the
        // commit with the library row.
        PatternSet.Insert(0, id, UsePatterns);
    });
    // Load reads the committed rows back, filling Row and the set before the caller writes the
    // name.
    Load(id);
}

void TDBLibrary::Load(std::uint32_t LibraryId) {
    SqliteStatement select(connection_, "select * from library where libraryid = ?1");
    select.bindInt(1, LibraryId);
    if (select.step()) {
        Row.Load(select);
        libraryid = static_cast<std::uint32_t>(Row.GetInt("libraryid"));
    } else {
        Row.Clear();
        libraryid = 0;
    }
    select.reset();
    PatternSet.Load(0, libraryid);
}

void TDBLibrary::Save() {
    CommitWork(connection_, [&] {
        Row.WriteChanges(connection_, "library", "libraryid", libraryid);
        PatternSet.Save();
    });
}

void TDBLibrary::Delete() {
    CommitWork(connection_, [&] {
        PatternSet.Delete();
        SqliteStatement remove(connection_, "delete from library where libraryid = ?1");
        remove.bindInt(1, libraryid);
        remove.run();
    });
}

std::uint32_t TDBLibrary::FindByName(std::string_view Name) {
    SqliteStatement select(connection_,
                           "select libraryid from library where itemname = ?1 limit 1");
    select.bindText(1, Name);
    return ReadFirstId(connection_, select);
}

} // namespace rq
