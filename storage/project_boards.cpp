/*
 * Holds a project's boards as (sequence, id) pairs read by LoadBoardList, plus one TDBBoardPlayed
 * store whose record navigation and the Load calls refill. That store is replaced rather than
 * reset by SetProject, NewBoard and SetConnection, and its own-transaction flag follows inBatch_
 * except after NewBoard. Reads end their transaction through finishRead only outside a batch. One
 * counter shared by every list hands out the generations.
 */
#include "storage/project_boards.h"

#include "storage/sqlite_connection.h"

#include <atomic>
#include <cctype>
#include <stdexcept>
#include <utility>

namespace rq {

namespace {

// Binds only when the SQL names :projectid, so a counted query whose tail has no project filter
// still opens.
void bindProjectIfAsked(SqliteStatement& statement, std::uint32_t projectId) {
    if (statement.hasParameter(":projectid")) statement.bindInt(":projectid", projectId);
}

// Incremented before it is read, so the first generation handed out is 1 and 0 never is.
std::atomic<std::uint64_t> lastGeneration{0};

} // namespace

TProjectBoards::TProjectBoards(SqliteConnection& connection)
    : connection_(&connection), query_(connection) {
    renewGeneration();
    // No batch is open yet, so the first store commits each write.
    replaceCurrent(true);
}

TProjectBoards::~TProjectBoards() = default;

// The old store and its record are destroyed here, so a TBoardData reference returned earlier no
// longer refers to anything.
void TProjectBoards::replaceCurrent(bool ownTransaction) {
    current_ = std::make_unique<TDBBoardPlayed>(*connection_, projectId_);
    current_->SetOwnTransaction(ownTransaction);
}

void TProjectBoards::renewGeneration() {
    generation_ = ++lastGeneration;
}

// Batch mode is kept: inside a run the new store leaves committing to the batch.
void TProjectBoards::SetProject(std::uint32_t projectId) {
    renewGeneration();
    projectId_ = projectId;
    count_ = 0;
    currentIndex_ = 0;
    boardRefs_.clear();
    replaceCurrent(!inBatch_);
}

// On a new connection query_ is rebuilt, since the old statement belongs to the old connection;
// inBatch_ is left as it was.
void TProjectBoards::SetConnection(SqliteConnection& connection) {
    if (&connection == connection_) return;
    renewGeneration();
    connection_ = &connection;
    query_ = SqliteStatement(connection);
    NewBoard();
}

TBoardData& TProjectBoards::NewBoard() {
    replaceCurrent(true);
    return current_->GetBoardData();
}

// The commit ends whatever read or writes were pending before a run starts, and commits the run
// when it ends.
void TProjectBoards::SetBatchMode(bool on) {
    connection_->commit();
    if (on) connection_->startTransaction();
    inBatch_ = on;
    current_->SetOwnTransaction(!on);
}

void TProjectBoards::CancelBatch() noexcept {
    connection_->rollbackQuietly();
    inBatch_ = false;
    current_->SetOwnTransaction(true);
}

TBoardData& TProjectBoards::LoadById(std::uint32_t boardplayedId) {
    current_->LoadById(boardplayedId);
    return current_->GetBoardData();
}

TBoardData& TProjectBoards::LoadBySequence(std::int32_t sequenceId) {
    current_->LoadBySequence(projectId_, sequenceId);
    return current_->GetBoardData();
}

// Inside a batch the read stays within the open transaction so the run can still be rolled back.
void TProjectBoards::finishRead() {
    if (!inBatch_) connection_->commit();
}

// The count only sizes the reservation; count_ is taken from the rows actually read. The index
// becomes 0, so NextBoard moves to the second entry; SetIndex(-1) or FirstBoard start at the
// first.
void TProjectBoards::LoadBoardList() {
    SqliteStatement count(*connection_,
                          "select count(*) as nrBoards from boardplayed where projectid = ?1");
    count.bindInt(1, projectId_);
    count.step();
    std::vector<TBoardRef> refs;
    refs.reserve(static_cast<std::size_t>(count.columnInt64(0)));
    count.reset();

    SqliteStatement select(*connection_, "select sequenceid, boardplayedid from boardplayed "
                                         "where projectid = ?1 order by projectid, sequenceid");
    select.bindInt(1, projectId_);
    while (select.step())
        refs.push_back({select.columnInt(0), static_cast<std::uint32_t>(select.columnInt64(1))});
    boardRefs_ = std::move(refs);
    count_ = static_cast<int>(boardRefs_.size());
    currentIndex_ = 0;
    finishRead();
}

// The whole select is lowered, string literals included, and the count reuses its text from the
// first "from" on: "x FROM boardplayed" with tail t counts with "select count(*) as NrOfBoards
// from boardplayed t".
SqliteStatement& TProjectBoards::OpenCountedQuery(std::string select, std::string_view tail) {
    for (char& c : select)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto from = select.find("from");
    if (from == std::string::npos) throw std::logic_error("counted query without from: " + select);

    SqliteStatement count(*connection_, "select count(*) as NrOfBoards " + select.substr(from) +
                                            " " + std::string(tail));
    bindProjectIfAsked(count, projectId_);
    count.step();
    count_ = count.columnInt(0);
    count.reset();

    // The list's one statement is reused, so a later OpenCountedQuery replaces the rows a caller
    // is still reading.
    query_.setSql("select " + select + " " + std::string(tail));
    bindProjectIfAsked(query_, projectId_);
    return query_;
}

SqliteStatement& TProjectBoards::OpenBoardsQuery(std::string select) {
    return OpenCountedQuery(
        std::move(select),
        "where boardplayed.projectid = :projectid order by boardplayed.sequenceid");
}

// The number of live entries up to and including the current one: ids [5, 0, 7] at index 2 give 2;
// index -1 gives 0.
int TProjectBoards::LiveCount() const {
    if (count_ == 0) return 0;
    int live = 0;
    for (int i = 0; i <= currentIndex_ && i < ListLength(); ++i)
        if (boardRefs_[static_cast<std::size_t>(i)].BoardPlayedId != 0) ++live;
    return live;
}

bool TProjectBoards::HasNext() const {
    for (int i = currentIndex_ + 1; i < ListLength(); ++i)
        if (boardRefs_[static_cast<std::size_t>(i)].BoardPlayedId != 0) return true;
    return false;
}

// min keeps the scan inside the list when the index lies past its end.
bool TProjectBoards::HasPrior() const {
    for (int i = std::min(currentIndex_, ListLength()) - 1; i >= 0; --i)
        if (boardRefs_[static_cast<std::size_t>(i)].BoardPlayedId != 0) return true;
    return false;
}

TBoardData* TProjectBoards::loadEntry(int index) {
    current_->LoadById(boardRefs_[static_cast<std::size_t>(index)].BoardPlayedId);
    return &current_->GetBoardData();
}

// Deleted entries are skipped; when only deleted ones follow, the index stops on the last entry
// and nullptr is returned, e.g. [5, 0, 0] from 0 ends at 2.
TBoardData* TProjectBoards::NextBoard() {
    if (currentIndex_ >= ListLength() - 1) return nullptr;
    while (currentIndex_ < ListLength() - 1) {
        ++currentIndex_;
        if (boardRefs_[static_cast<std::size_t>(currentIndex_)].BoardPlayedId != 0)
            return loadEntry(currentIndex_);
    }
    return nullptr;
}

TBoardData* TProjectBoards::PriorBoard() {
    if (currentIndex_ < 1) return nullptr;
    while (currentIndex_ > 0) {
        --currentIndex_;
        if (boardRefs_[static_cast<std::size_t>(currentIndex_)].BoardPlayedId != 0)
            return loadEntry(currentIndex_);
    }
    return nullptr;
}

// When every entry is deleted the index rests on the last entry, so HasNext is false; LastBoard
// rests on 0 instead.
TBoardData* TProjectBoards::FirstBoard() {
    if (boardRefs_.empty()) return nullptr;
    for (currentIndex_ = 0; currentIndex_ < ListLength(); ++currentIndex_)
        if (boardRefs_[static_cast<std::size_t>(currentIndex_)].BoardPlayedId != 0)
            return loadEntry(currentIndex_);
    currentIndex_ = ListLength() - 1;
    return nullptr;
}

TBoardData* TProjectBoards::LastBoard() {
    if (boardRefs_.empty()) return nullptr;
    for (currentIndex_ = ListLength() - 1; currentIndex_ >= 0; --currentIndex_)
        if (boardRefs_[static_cast<std::size_t>(currentIndex_)].BoardPlayedId != 0)
            return loadEntry(currentIndex_);
    currentIndex_ = 0;
    return nullptr;
}

TBoardData* TProjectBoards::ReloadBoard() {
    if (count_ == 0 || currentIndex_ < 0 || currentIndex_ >= ListLength()) return nullptr;
    return loadEntry(currentIndex_);
}

// Moves the position only; nothing is loaded.
bool TProjectBoards::SetIndex(int index) {
    if (index < -1 || index >= ListLength()) return false;
    currentIndex_ = index;
    return true;
}

std::int32_t TProjectBoards::CurrentSequenceId() const {
    if (count_ == 0 || currentIndex_ < 0 || currentIndex_ >= ListLength()) return 0;
    return boardRefs_[static_cast<std::size_t>(currentIndex_)].SequenceId;
}

std::uint32_t TProjectBoards::CurrentBoardPlayedId() const {
    if (count_ == 0 || currentIndex_ < 0 || currentIndex_ >= ListLength()) return 0;
    return boardRefs_[static_cast<std::size_t>(currentIndex_)].BoardPlayedId;
}

// count_ drops but the entry stays, its id set to 0, so the indexes of the others keep their
// meaning; the entry marked is the current one whatever sequenceId is passed.
void TProjectBoards::DeleteBoard(std::int32_t sequenceId) {
    renewGeneration();
    current_->DeleteBySequence(projectId_, sequenceId);
    --count_;
    if (currentIndex_ >= 0 && currentIndex_ < ListLength())
        boardRefs_[static_cast<std::size_t>(currentIndex_)].BoardPlayedId = 0;
}

// Looks for one board without double-dummy scores; finding none gives true. An unloaded or empty
// list gives false without asking.
bool TProjectBoards::FirstBoardWithoutDD() {
    if (count_ == 0) return false;
    SqliteStatement query(*connection_, "select boardid from board where projectid = ?1 and "
                                        "hasddscores = false limit 1");
    query.bindInt(1, projectId_);
    const bool everyBoardHasResults = !query.step();
    query.reset();
    finishRead();
    return everyBoardHasResults;
}

// The inner scope finalizes the statement before finishRead may commit.
int TProjectBoards::countOfProject(std::string sql) {
    int count = 0;
    {
        SqliteStatement query(*connection_, std::move(sql));
        query.bindInt(1, projectId_);
        query.step();
        count = query.columnInt(0);
    }
    finishRead();
    return count;
}

int TProjectBoards::CountWithoutDD() {
    return countOfProject(
        "select count(*) from board where projectid = ?1 and hasddscores = false");
}

// A NULL and an empty ddleads both count as without leads.
int TProjectBoards::CountWithoutLeads() {
    return countOfProject(
        "select count(*) from boardplayed where projectid = ?1 and coalesce(ddleads, '') = ''");
}

int TProjectBoards::CountStored() {
    return countOfProject("select count(*) from boardplayed where projectid = ?1");
}

// The left join keeps boardplayed rows without a board row, which then count only through their
// leads.
int TProjectBoards::CountWithDDResults() {
    return countOfProject("select count(*) from boardplayed left join board on "
                          "board.boardplayedid = boardplayed.boardplayedid where "
                          "boardplayed.projectid = ?1 and (board.hasddscores = true or "
                          "coalesce(boardplayed.ddleads, '') <> '')");
}

} // namespace rq
