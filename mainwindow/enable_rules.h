#pragma once
// Which of the main window's controls are enabled or shown, by mode and data.
// The window asks the database only for what the rule of the mode needs.

#include "storage/project_settings.h"

#include <functional>
#include <string>

namespace rq {

// The tabs of the Bidding Decisions mode, in tab order.
enum TDecisionTab : int { dtExactly, dtAtLeast, dtCompare, dtInvite, dtAccept };

struct TEnableInputs {
    int BoardCount = 0;
    int MainMode = LeadsMode;
    // The connected file is the application database "quillon.db3".
    bool ApplicationDatabaseConnected = true;
    bool BoardsUseCards = false;
    bool AdvancedMode = false;
    // The strain letter ("C", "D", "H", "S", "N") of the lead contract.
    std::string LeadContractStrain;
    // Boards of the project without lead results.
    std::function<int()> CountWithoutLeads;
    // The project setting "ddleads": the strain the lead results were made for.
    std::function<std::string()> LeadsStrainSetting;
    // Every board of the project has double-dummy results.
    std::function<bool()> AllBoardsHaveDD;
};

struct TEnableState {
    bool PreviewDeals = false;
    // PrintDeals, SaveDealstoCSV, MISaveRodiziFile, MiSaveToLin
    bool DealFileCommands = false;
    bool OutputToCSV = false;
    bool MiGoToDeal = false;
    bool ConnectQN = false;
    bool AnalyzeBtn = false;
    bool LeadBoxVisible = false;
    bool ContractABVisible = false; // ABox and BBox
    bool BBoxDeclarerEnabled = true;
    bool StatisticsPanelVisible = false; // with btPlayDD
    bool btPlayDD = false;
    bool XifRGInv = true;
    // The panel brought to the front: the mode's own.
    int FrontPanel = LeadsMode;
};

TEnableState EnableRules(const TEnableInputs& in);

} // namespace rq
