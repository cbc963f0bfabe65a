/*
 * Manages a seat's set row, its pattern rows and its hand row as one unit. Every step that touches
 * several rows runs under an SQLite savepoint. Load sizes Patterns to the stored rows and loads
 * each one by serial. SetPatterns grows or shrinks the rows and stages the texts, and Save writes
 * the patterns, the hand and the set row. storedCount_ holds the count last read or written, so
 * Save knows when nrofpatterns must change.
 */
#include "storage/db_pattern_set.h"

#include "storage/sqlite_savepoint.h"
#include "storage/sqlite_statement.h"

#include <algorithm>

namespace rq {

TDBPatternSet::TDBPatternSet(SqliteConnection& connection)
    : Hand(connection), connection_(connection) {
    // The constructor starts with one unloaded pattern, so PatternCount is 1 before any Load or
    // Insert.
    Patterns.push_back(std::make_unique<TDBPattern>(connection));
}

void TDBPatternSet::Insert(std::uint32_t PlayerId, std::uint32_t LibraryId, bool UsePatterns) {
    SqliteSavepoint savepoint(connection_);
    // A set belongs to a player or, with no player, to a library item.
    const bool ofPlayer = PlayerId > 0;
    SqliteStatement insert(connection_, std::string("insert into patternset (") +
                                            (ofPlayer ? "playerid" : "libraryid") +
                                            ", nrofpatterns, usepatterns) values (?1, 1, ?2)");
    insert.bindInt(1, ofPlayer ? PlayerId : LibraryId);
    insert.bindInt(2, UsePatterns ? -1 : 0);
    const auto id = static_cast<std::uint32_t>(insert.runInsert());

    auto first = std::make_unique<TDBPattern>(connection_);
    first->Insert(id, 1);
    Hand.Insert(id);
    // Patterns, patternsetid and storedCount_ change only after the release, so a throw above
    // leaves them as they were.
    savepoint.release();

    Patterns.clear();
    Patterns.push_back(std::move(first));

    patternsetid = id;
    storedCount_ = 1;
    Row.Clear();
}

void TDBPatternSet::Load(std::uint32_t PlayerId, std::uint32_t LibraryId) {
    Row.Clear();
    patternsetid = 0;
    storedCount_ = 0;
    if (PlayerId > 0 || LibraryId > 0) {
        SqliteStatement select(connection_, PlayerId > 0
                                                ? "select * from patternset where playerid = ?1 "
                                                  "order by patternsetid limit 1"
                                                : "select * from patternset where libraryid = ?1 "
                                                  "order by patternsetid limit 1");
        select.bindInt(1, PlayerId > 0 ? PlayerId : LibraryId);
        if (select.step()) {
            Row.Load(select);
            patternsetid = static_cast<std::uint32_t>(Row.GetInt("patternsetid"));
            storedCount_ = Row.GetInt("nrofpatterns");
        }
        select.reset();
    }

    // A count beyond the stored rows (a damaged or foreign file) is cut to them
    // rather than trusted.
    std::int64_t stored = 0;
    if (patternsetid != 0) {
        SqliteStatement rows(connection_, "select count(*) from pattern where patternsetid = ?1");
        rows.bindInt(1, patternsetid);
        if (rows.step()) stored = rows.columnInt64(0);
        rows.reset();
    }
    // Example: nrofpatterns 5 with 3 pattern rows gives count 3, and a negative count gives 0.
    // With no set, stored is 0 and so is count.
    const auto count = static_cast<std::size_t>(std::clamp<std::int64_t>(storedCount_, 0, stored));

    // Existing TDBPattern objects are kept and reloaded; only the surplus is freed or the
    // shortfall created.
    Patterns.resize(std::min(Patterns.size(), count));
    while (Patterns.size() < count)
        Patterns.push_back(std::make_unique<TDBPattern>(connection_));
    for (std::size_t i = 0; i < count; ++i)
        Patterns[i]->Load(patternsetid, static_cast<std::int32_t>(i + 1));
    Hand.Load(patternsetid);
}

void TDBPatternSet::SetPatterns(const std::vector<std::string>& Lines) {
    const std::size_t n = Lines.size();
    // The list changes only when every row operation succeeded.
    std::vector<std::unique_ptr<TDBPattern>> added;
    {
        SqliteSavepoint savepoint(connection_);
        // Surplus rows are deleted from the highest serial down: with 4 patterns and 2 lines,
        // serials 4 and 3 go.
        for (std::size_t i = Patterns.size(); i > n; --i)
            Patterns[i - 1]->Delete();
        for (std::size_t serial = Patterns.size() + 1; serial <= n; ++serial) {
            auto pattern = std::make_unique<TDBPattern>(connection_);
            pattern->Insert(patternsetid, static_cast<std::int32_t>(serial));
            // Reloading after Insert gives the new pattern a loaded Row, so SetText below marks a
            // change that Save writes.
            pattern->Load(patternsetid, static_cast<std::int32_t>(serial));
            added.push_back(std::move(pattern));
        }
        savepoint.release();
    }
    if (Patterns.size() > n) Patterns.resize(n);
    for (auto& pattern : added)
        Patterns.push_back(std::move(pattern));
    // Every line is set, and Save writes a pattern only when its Row reports a change.
    for (std::size_t i = 0; i < n; ++i)
        Patterns[i]->Row.SetText("patternstring", Lines[i]);
}

void TDBPatternSet::Save() {
    SqliteSavepoint savepoint(connection_);
    for (const auto& pattern : Patterns)
        pattern->Save(patternsetid);
    Hand.Save(patternsetid);
    // A changed pattern count alone is enough to rewrite the set row, e.g. after SetPatterns cut 3
    // patterns to 2.
    if (patternsetid != 0 && (Row.Changed() || storedCount_ != PatternCount())) {
        // The whole set row is rewritten, so usepatterns comes back as 1 or 0.
        if (Row.IsLoaded()) {
            Row.SetText("description", Row.GetText("description"));
            Row.SetBool("usepatterns", Row.GetBool("usepatterns"));
        }
        Row.SetInt("nrofpatterns", PatternCount());
        Row.WriteChanges(connection_, "patternset", "patternsetid", patternsetid);
    }
    savepoint.release();
    // storedCount_ is updated only after the release, so a Save that throws keeps comparing
    // against the old count.
    storedCount_ = PatternCount();
}

void TDBPatternSet::Delete() {
    SqliteSavepoint savepoint(connection_);
    // The pattern and hand rows go before the set row they refer to.
    for (const char* sql :
         {"delete from pattern where patternsetid = ?1", "delete from hand where patternsetid = ?1",
          "delete from patternset where patternsetid = ?1"}) {
        SqliteStatement remove(connection_, sql);
        remove.bindInt(1, patternsetid);
        remove.run();
    }
    savepoint.release();
}

} // namespace rq
