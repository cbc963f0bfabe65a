/*
 * Stores the biddingdecision row of a board. An insert fills only the three keys and returns the
 * new row's id. An update of every value column is built from InvFieldNames on the first Save and
 * reused after that. Save binds DecisionValues by position, so their order must follow
 * InvFieldNames.
 */
#include "storage/db_bidding_decision.h"

#include <cctype>

namespace rq {

namespace {

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

} // namespace

TDBBiddingDecision::TDBBiddingDecision(SqliteConnection& connection)
    : insert_(connection, "insert into biddingdecision (boardplayedid,projectid,sequenceid) "
                          "values (?1,?2,?3)"),
      update_(connection) {}

void TDBBiddingDecision::Insert(TBoardData& record) {
    insert_.bindInt(1, record.boardplayedid);
    insert_.bindInt(2, record.projectid);
    insert_.bindInt(3, record.sequenceid);
    record.biddingdecisionid = static_cast<std::uint32_t>(insert_.runInsert());
}

void TDBBiddingDecision::PrepareUpdate() {
    std::string sql = "update biddingdecision set ";
    for (std::size_t i = 0; i < InvFieldNames.size(); ++i) {
        // Lowercased so each placeholder has its column's name. SQLite numbers named placeholders
        // in order of first appearance, which is what lets Save bind them by position.
        const std::string name = lowerCase(InvFieldNames[i]);
        sql += (i ? "," : "") + name + " = :" + name;
    }
    update_.setSql(sql + " where biddingdecisionid = :biddingdecisionid");
    prepared_ = true;
}

void TDBBiddingDecision::Save(const TBoardData& record) {
    // Prepared lazily, so a store that only inserts never builds the update.
    if (!prepared_) PrepareUpdate();
    // Parameters are numbered in the order of the SQL: the 28 values, then the key.
    for (int i = 0; i < InvFieldCount; ++i)
        update_.bindDouble(i + 1, record.DecisionValues[static_cast<std::size_t>(i)]);
    update_.bindInt(InvFieldCount + 1, record.biddingdecisionid);
    update_.run();
}

} // namespace rq
