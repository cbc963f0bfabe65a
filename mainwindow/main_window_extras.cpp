// Exchange Hands, and what follows the start-up: the new-version check and
// the tip of the day.
#include "dialogs/switch_pattern_form.h"
#include "dialogs/tip_form.h"
#include "mainwindow/main_window.h"
#include "mainwindow/program_facts.h"
#include "projects/hand_exchange.h"
#include "settings/tip_of_the_day.h"
#include "settings/version_check.h"
#include "storage/day_number.h"

#include <QTimer>

namespace rq {

// ---- Exchange Hands ----------------------------------------------------------

TSwitchPatternForm& TMain::SwitchPatternForm() {
    if (!switchPatternForm_)
        switchPatternForm_ = std::make_unique<TSwitchPatternForm>(*this, dialogLook(), this);
    return *switchPatternForm_;
}

void TMain::MiExchangePatternsClick() {
    if (RefusedWhileBusyOrPatternScreen()) return;
    TAppContext& c = context_;
    const std::optional<std::pair<int, int>> seats = SwitchPatternForm().Ask();
    if (!seats) return;
    if (ExchangeHands(c.Engine.DefinedSeats, c.Project, *c.Storage.ProjectBoards, *this,
                      seats->first, seats->second) != TExchangeEnd::Exchanged)
        return;
    ShowHandSummaries();
    ClearAllGrids();
    c.Run.LastShownTab = -1;
    MainTabChange();
}

// ---- after the start-up --------------------------------------------------------

void TMain::startVersionCheck() {
    if (!setup_.VersionFetcher) return;
    TAppContext& c = context_;
    // Runs in the background: the answer comes through the event loop, or
    // never when the server is silent.
    CheckForNewVersion(c.Options, VersionNumber, TodayDayNumber(), setup_.VersionFetcher(this),
                       [this](const std::string& message) {
                           if (!message.empty()) ShowMessage(message);
                       });
}

void TMain::TipTimerTimer() {
    if (++tipTimerCalls_ > 1) return;
    TipTimer->stop();
    if (!setup_.ShowTipOfTheDay || !ShouldShowTip(context_.Options, TodayDayNumber())) return;
    if (!tipForm_) tipForm_ = std::make_unique<TTipForm>(context_.Options, dialogLook(), this);
    // Modal, without a loop of its own inside the timer's call.
    tipForm_->open();
}

} // namespace rq
