/*
 * Turns the mode, the board count and the project's data into one TEnableState. Most flags follow
 * the count and mode directly. Only the Analyze rule calls the database callbacks, and only in the
 * branch that needs them.
 */
#include "mainwindow/enable_rules.h"

namespace rq {
namespace {

bool analyzeEnabled(const TEnableInputs& in) {
    if (in.BoardCount <= 0) return false;
    if (in.MainMode == LeadsMode) {
        // The lead run needs South's fixed cards in the boards.
        if (!in.BoardsUseCards) return false;
        // Analyze stays on while any board lacks lead results; otherwise only when the stored
        // strain differs from the contract's. Without a setting callback, the fallback "xx"
        // differs from any one-letter strain.
        if (in.CountWithoutLeads && in.CountWithoutLeads() > 0) return true;
        const std::string solved = in.LeadsStrainSetting ? in.LeadsStrainSetting() : "xx";
        return solved != in.LeadContractStrain;
    }
    return in.AllBoardsHaveDD && !in.AllBoardsHaveDD();
}

} // namespace

TEnableState EnableRules(const TEnableInputs& in) {
    const bool boards = in.BoardCount > 0;
    TEnableState s;
    s.PreviewDeals = boards;
    s.DealFileCommands = boards;
    s.OutputToCSV = boards && in.MainMode < PracticeHandsMode;
    s.MiGoToDeal = boards && in.MainMode == PracticeHandsMode;
    s.ConnectQN = !in.ApplicationDatabaseConnected;
    s.AnalyzeBtn = analyzeEnabled(in);
    s.LeadBoxVisible = in.MainMode == LeadsMode;
    s.ContractABVisible = in.MainMode == BiddingDecisionsMode;
    s.BBoxDeclarerEnabled = in.MainMode != LeadsMode;
    s.StatisticsPanelVisible = in.MainMode == PracticeHandsMode;
    s.btPlayDD = boards;
    s.XifRGInv = !in.AdvancedMode;
    s.FrontPanel = in.MainMode;
    return s;
}

} // namespace rq
