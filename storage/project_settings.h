#pragma once
// The settings of the open project as they are kept in its project row: one
// member per column, and the one table that pairs them. The main window fills
// its controls from a TProjectSettings and copies them back into it.

#include <array>
#include <string>
#include <string_view>
#include <variant>

namespace rq {

class TEditableRow;

// The three modes of the main window, in tab order: MainMode, and the mode
// Create deals made the boards in (BoardsCreatedMode).
enum TMainMode : int { LeadsMode = 0, BiddingDecisionsMode = 1, PracticeHandsMode = 2 };

struct TProjectSettings {
    std::string CurrentProjectName; // "no_name" for the unnamed project
    int MainMode = 0;               // 0 Leads, 1 Bidding Decisions, 2 Practice Hands
    int BoardsCreatedMode = 0;      // the mode the boards were made in; above 2: edited or read
    int DecisionTabIndex = 0;
    int AcceptDataType = 0;
    int VulnerabilityIndex = 0;
    bool XIfDown2 = false;
    int DealsToCreate = 100;
    int GameTryType = 0;
    int GameTrySuit = 0;
    int WhoMadeAtLeast = 0;
    int WhoMadeExactly = 0;
    bool TestMode = false;
    std::string CreateSettings;
    // The texts of the lead contract, contract A and contract B selectors.
    std::array<std::string, 3> Contracts;
};

// BoardsCreatedMode beyond the three modes Create deals works in: boards no
// run can make again, which belong to the Practice Hands screen.
inline constexpr int BoardsCopiedOrEdited = 4;
inline constexpr int BoardsReadFromFile = 5;

// Boards of this BoardsCreatedMode are sample deals: Create deals makes such
// boards again from the seats' definitions.
inline constexpr bool AreSampleDeals(int boardsCreatedMode) {
    return boardsCreatedMode == LeadsMode || boardsCreatedMode == BiddingDecisionsMode;
}

// Project columns of the three contract selectors, in selector order.
inline constexpr std::array<std::string_view, 3> ContractColumns = {"contractlead", "contracta",
                                                                    "contractb"};
// The column of the project's own copy of the adjustment values; kept with
// the values in force, not in TProjectSettings.
inline constexpr std::string_view AdjustmentFieldsColumn = "adjustmentfields";

// One project column and the member that holds it. `Compared` gives the
// column's place in the change test; 0 for a column the test skips.
struct TProjectColumn {
    std::string_view Name;
    int Compared;
    std::variant<std::string TProjectSettings::*, int TProjectSettings::*, bool TProjectSettings::*>
        Member;
};

// Every settings column but the contracts and the adjustment values, in the
// order they are written.
inline constexpr std::array<TProjectColumn, 14> ProjectColumns = {{
    {"projectname", 1, &TProjectSettings::CurrentProjectName},
    {"applicationtype", 0, &TProjectSettings::MainMode},
    {"pgmboardscreated", 0, &TProjectSettings::BoardsCreatedMode},
    {"decisiontab", 0, &TProjectSettings::DecisionTabIndex},
    {"acceptdatatype", 2, &TProjectSettings::AcceptDataType},
    {"vulnerability", 3, &TProjectSettings::VulnerabilityIndex},
    {"xifdown2", 4, &TProjectSettings::XIfDown2},
    {"nrofdeals", 5, &TProjectSettings::DealsToCreate},
    {"gametrytype", 6, &TProjectSettings::GameTryType},
    {"gametrysuit", 7, &TProjectSettings::GameTrySuit},
    {"whomadeatleast", 0, &TProjectSettings::WhoMadeAtLeast},
    {"whomadeexactly", 0, &TProjectSettings::WhoMadeExactly},
    {"usetestmode", 0, &TProjectSettings::TestMode},
    {"createsettings", 8, &TProjectSettings::CreateSettings},
}};

// Reads every settings column of a loaded project row.
TProjectSettings ReadProjectSettings(const TEditableRow& row);
// Writes every settings column into the row.
void WriteProjectSettings(const TProjectSettings& settings, TEditableRow& row);
// True when a compared column differs between the two.
bool ComparedSettingsDiffer(const TProjectSettings& a, const TProjectSettings& b);

} // namespace rq
