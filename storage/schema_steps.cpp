/*
 * Builds the ordered schema steps of the one database kind, each as "deltaN=sql" with N its
 * 1-based place in the list. The steps of the board tables live in their own numbered list and are
 * spliced into the main list in fixed slices, so one counter numbers both kinds in a single run.
 * The final count, 41, is the schema version that DefineDatabases declares; the index handed to
 * GetDefinitions is the position of the kind in DBNames.
 */
#include "storage/schema_steps.h"

#include <array>
#include <string_view>

namespace rq {

namespace {

// Columns of table board per seat, after the seat letter, in table order.
constexpr std::array<std::string_view, 14> kSeatColumns = {
    "s text default \"\",",     "h text default \"\",",
    "c text default \"\",",     "d text default \"\",",
    "ss text default \"\",",    "hs text default \"\",",
    "cs text default \"\",",    "ds text default \"\",",
    "hcp integer default 0,",   "tp real default 0,",
    "kr real default 0,",       "ltc real default 0,",
    "shape text default \"\",", "sortedshape text default \"\","};

// Value columns of table biddingdecision as step 18 makes them (SSS is dropped
// again by a later step).
constexpr std::array<std::string_view, 27> kDecisionColumns = {
    "NTrump", "TPN",  "LSS",   "LSH",  "LSD", "LSC",    "SSS",    "SSH",    "SSD",
    "SSC",    "CC",   "LTC",   "TPS",  "KR",  "ScoreA", "ScoreW", "ScoreB", "IMP",
    "IMPA",   "IMPW", "IMPWA", "IMPB", "PTs", "TPF",    "STrump", "Frac",   "HCP"};

// The seat columns come from kSeatColumns, once for each seat, with the seat letter in front.
std::string boardTable() {
    std::string sql =
        "Create table board (boardid integer primary key,boardplayedid integer,projectid "
        "integer,sequenceid integer,deal text default \"\",dealer text default "
        "\"N\",boardnumber integer default 1,vulnerability text default \"None\",hasddscores "
        "boolean default false,optimumresult text default \"\",optimumscore text default "
        "\"\",optimumresulttable text default \"\",";
    // Each seat column gets its seat letter as a prefix: 'n' with "s text default \"\"," gives "ns
    // text default \"\",". The four seats give 56 columns, each ending in a comma, so the
    // constraint can follow straight after.
    for (const char seat : {'n', 'e', 's', 'w'})
        for (const std::string_view column : kSeatColumns)
            sql += seat + std::string(column);
    // The column list already ends in a comma, so the foreign key constraint closes the column
    // list directly.
    sql += "constraint bd_fk_bp foreign key (boardplayedid) references "
           "boardplayed(boardplayedid) on delete cascade);";
    return sql;
}

// Every value column of biddingdecision is a real that defaults to 0.
std::string decisionTable() {
    std::string sql = "Create table biddingdecision (biddingdecisionid integer primary "
                      "key,boardplayedid integer, projectid integer, sequenceid integer,";
    // This gives 27 columns, each ending in a comma, ahead of the constraint.
    for (const std::string_view column : kDecisionColumns)
        sql += std::string(column) + " real default 0,";
    sql += "constraint hf_fk_bp foreign key (boardplayedid) references "
           "boardplayed(boardplayedid) on delete cascade);";
    return sql;
}

// The board tables' own steps, numbered 1 to 19 among themselves.
std::vector<std::string> dealsSteps() {
    // The order sets the numbering. Board steps 1 to 3 create the tables, 4 to 8 the first
    // indexes, 9 to 13 the column changes, and 14 and 15 rebuild bd_boardplayed as a non-unique
    // index. Steps 16 to 19 add the four per-seat zar columns.
    return {
        "Create table boardplayed (boardplayedid integer primary key,projectid "
        "integer,sequenceid integer,event text default 'rodizi quillon',site text default "
        "\"generator\",date text default \"\",west text default \"West\",north text default "
        "\"North\",east text default \"East\",south text default \"South\",scoring text default "
        "\"IMP\",declarer text default \"\",contract text default \"\",lead text default "
        "\"\",result integer default 0,ddleads text default \"\",auction text default \"\",play "
        "text default \"\",room text default \"Open\",score text default \"\",scoreimp real "
        "default 0,scoremp real default 0,scorepercentage real default 0);",
        boardTable(),
        decisionTable(),
        "create unique index bp_project on boardplayed (projectid, sequenceid);",
        "create index brd_boardplayed on board (boardplayedid);",
        "create unique index brd_project on board (projectid, sequenceid);",
        "create unique index bd_boardplayed on biddingdecision (boardplayedid);",
        "create unique index bd_project on biddingdecision (projectid, sequenceid);",
        "ALTER TABLE board ADD patno text default \"\"",
        "ALTER TABLE board ADD pattrump text default \"\"",
        "ALTER TABLE biddingdecision drop SSS",
        "ALTER TABLE biddingdecision add SSSS real default 0",
        "ALTER TABLE biddingdecision add acceptvalue real default 0",
        "Drop index bd_boardplayed",
        "create index bd_boardplayed on biddingdecision (boardplayedid);",
        "ALTER TABLE board add nzar real default 0",
        "ALTER TABLE board add ezar real default 0",
        "ALTER TABLE board add szar real default 0",
        "ALTER TABLE board add wzar real default 0",
    };
}

// The counter is raised before it is used, so the first step is delta1 and after N calls the
// counter equals N.
void add(std::vector<std::string>& list, int& counter, const std::string& sql) {
    ++counter;
    list.push_back("delta" + std::to_string(counter) + "=" + sql);
}

// Appends the board steps from..to (1-based) as the next steps of the list.
void BuildDealsDeltas(std::vector<std::string>& list, int from, int to, int& counter) {
    // An index outside 1 to 19 makes at() throw std::out_of_range; a range with from greater than
    // to appends nothing and leaves the counter as it was.
    const std::vector<std::string> steps = dealsSteps();
    for (int i = from; i <= to; ++i)
        add(list, counter, steps.at(static_cast<std::size_t>(i - 1)));
}

// The numbers depend only on the order of the calls. Steps 1 to 15 set up the project, player,
// library, pattern, hand and adjustments tables and their indexes, and the board steps follow in
// four slices.
std::vector<std::string> BuildMainDeltas() {
    std::vector<std::string> list;
    int c = 0;
    // delta1: the project table. Its columns are the ones TProjectSettings maps, apart from the
    // columns that later steps add.
    add(list, c,
        "Create table project (projectid integer primary key not null,applicationtype integer "
        "default 0,projectname text default \"\",nrofdeals integer default 100,contractlead text "
        "default '3NE',contracta text default '1NS',contractb text default '3NS',decisiontab "
        "integer default 0,vulnerability integer default 0,whomadeatleast integer default "
        "0,whomadeexactly integer default 0,xifdown2 boolean default false,gametrytype integer "
        "default 0,gametrysuit integer default 0,acceptdatatype integer default 0,previewsort "
        "integer default 0,previewcolumn integer default 0,previewhand integer default "
        "4,previewup boolean default true,lastused text);");
    add(list, c,
        "Create table player (playerid integer primary key not null,seat text,projectid "
        "integer,constraint pl_fk_pr foreign key (projectid) references project(projectid) on "
        "delete cascade);");
    add(list, c, "Create table library (libraryid integer primary key not null,itemname text);");
    add(list, c,
        "Create table patternset (patternsetid integer primary key not null,usepatterns boolean "
        "default true,playerid integer,libraryid integer,nrofpatterns integer default "
        "0,description text default \"\",constraint ps_fk_pl foreign key (playerid) references "
        "player(playerid) on delete cascade,constraint ps_fk_lb foreign key (libraryid) "
        "references library(libraryid) on delete cascade);");
    add(list, c,
        "Create table pattern (patternid integer primary key not null,serialnumber "
        "integer,patternsetid integer,patternstring text,constraint p_fk_ps foreign key "
        "(patternsetid) references patternset(patternsetid) on delete cascade);");
    add(list, c,
        "Create table hand (handid integer primary key not null,patternsetid integer,cards "
        "text,spade text,heart text,diamond text,club text,constraint h_fk_ps foreign key "
        "(patternsetid) references patternset(patternsetid) on delete cascade);");
    add(list, c,
        "Create table adjustments (adjustmentsid integer primary key not null,tpaname "
        "text,adjustmentfields text);");
    add(list, c, "create index pr_last on project (lastused desc);");
    add(list, c, "create unique index pl_project on player (projectid, seat);");
    add(list, c, "create index ps_player on patternset (playerid);");
    add(list, c, "create index ps_library on patternset (libraryid);");
    add(list, c, "create index h_patternset on hand (patternsetid);");
    add(list, c, "create index p_patternset on pattern (patternsetid, serialnumber);");
    add(list, c, "create unique index lb_name on library (itemname);");
    add(list, c, "create unique index pr_name on project (projectname);");
    // Board steps 1 to 6 become delta16 to delta21: boardplayed, board, biddingdecision and their
    // first three indexes. Delta18 is the decision table.
    BuildDealsDeltas(list, 1, 6, c);
    add(list, c,
        "Create table genericData (tablename text default \"\",keyname text default "
        "\"\",cValue text default \"\");");
    add(list, c, "create index gd_key on genericData (tablename,keyname);");
    add(list, c, "ALTER TABLE project ADD UseTestMode boolean default False;");
    // Board steps 7 to 10 become delta25 to delta28.
    BuildDealsDeltas(list, 7, 10, c);
    // The slices that follow are split up but still number in order. Board steps 11 and 12 (drop
    // SSS, add SSSS) are delta29 and delta30, step 13 is delta31, and steps 14 and 15 are delta32
    // and delta33.
    BuildDealsDeltas(list, 11, 12, c);
    BuildDealsDeltas(list, 13, 13, c);
    BuildDealsDeltas(list, 14, 15, c);
    // Delta34. Project rows that exist when this step runs read -1 here, which is none of the
    // modes 0 to 2 and none of the values 4 and 5 either.
    add(list, c, "ALTER TABLE project ADD pgmboardscreated integer default -1");
    add(list, c, "ALTER TABLE project ADD adjustmentfields text default \"\"");
    add(list, c, "ALTER TABLE adjustments ADD isdefault boolean default false");
    // Board steps 16 to 19 become delta37 to delta40.
    BuildDealsDeltas(list, 16, 19, c);
    // Delta41 is the last step, so the count matches kSchemaVersion.
    add(list, c, "ALTER TABLE project ADD createsettings text default '1;16;4;4'");
    return list;
}

} // namespace

// There is one kind at index 0, paired with the version equal to the number of steps.
void TQnDeltaWorker::DefineDatabases() {
    DBNames = {kDatabaseKind};
    DeltaVersions = {kSchemaVersion};
}

std::vector<std::string> TQnDeltaWorker::GetDefinitions(int index) {
    // Any index except 0 gives no steps.
    if (index != 0) return {};
    return BuildMainDeltas();
}

} // namespace rq
