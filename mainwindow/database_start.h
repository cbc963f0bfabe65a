#pragma once
// Which database the program works on at start: the application database,
// brought to the current schema (a damaged one is moved aside and replaced by
// an empty one), and the database used last when the options ask for it.
// SQLite journals are never deleted here: a hot journal is what lets SQLite
// roll back a transaction that a crash cut off.

namespace rq {

class TAppContext;

// Moves an obsolete "deals.db3" of AppFolder into the databases folder,
// removes what a cut-off backup left there, brings "quillon.db3" to the
// current schema, runs SQLite's quick check on it and connects it. A damaged
// file (or one that fails the check) and another program's database are
// renamed aside with a time stamp, a new one made and marked (no automatic
// backup replaces the good ones until the user works in it) and the user told
// where the old one went. A database of a newer version is opened only after
// a Yes. False, after one message, when no database could be opened (a
// read-only folder, a file another program holds, another copy of this
// program working on it): the program cannot go on. The lock beside the file
// is taken before anything else and held while it is connected.
bool OpenDatabases(TAppContext& context);

enum class TReconnectResult {
    Stayed,     // the application database stays connected
    Forgotten,  // LastDatabase named no file and was cleared
    Reconnected // LastDatabase is connected now; the caller reads the options again
};

// With ReconnectAtStartup, connects LastDatabase when it is another file than
// the connected one, one of this program's databases (it has table deltaDB)
// and reaches a positive schema version (a newer one after a Yes). Any other
// file is left untouched. So is a damaged one (it fails SQLite's quick check
// before anything is written to it): the user is told, and this copy stays on
// the database it has. So is one that another copy of the program works on
// (it holds the lock beside it): the user is told, this copy stays on the
// database it has and keeps LastDatabase for the next start
// (TAppContext::KeepLastDatabase).
TReconnectResult ReconnectDatabases(TAppContext& context);

} // namespace rq
