#pragma once
// Which database the program works on at start: the application database,
// brought to the current schema (a damaged one is moved aside and replaced by
// an empty one), and the database used last when the options ask for it.
// SQLite journals are never deleted here: a hot journal is what lets SQLite
// roll back a transaction that a crash cut off.

namespace rq {

class TAppContext;

// Deletes an obsolete "deals.db3" in AppFolder, brings "quillon.db3" to the
// current schema and connects it. A damaged file is renamed aside with a time
// stamp, a new one made and the user told where the old one went. False, after
// a message, when no database could be opened: the program cannot go on.
bool OpenDatabases(TAppContext& context);

enum class TReconnectResult {
    Stayed,     // the application database stays connected
    Forgotten,  // LastDatabase named no file and was cleared
    Reconnected // LastDatabase is connected now; the caller reads the options again
};

// With ReconnectAtStartup, connects LastDatabase when it is another file than
// the connected one, one of this program's databases (it has table deltaDB)
// and reaches a positive schema version. Any other file is left untouched.
TReconnectResult ReconnectDatabases(TAppContext& context);

} // namespace rq
