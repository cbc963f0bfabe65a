#pragma once
// "Switch hand definitions": picks the two seats whose hand definitions trade
// places (ExchangeHands does the exchange). The form lives as long as the
// main window, so each opening shows the pair chosen the time before.

#include "dialogs/dialog_look.h"

#include <QDialog>

#include <optional>
#include <utility>

class QPushButton;

namespace rq {

class TRadioGroup;
class UserPort;

class TSwitchPatternForm : public QDialog {
    Q_OBJECT
public:
    explicit TSwitchPatternForm(UserPort& port, TDialogLook look = {}, QWidget* parent = nullptr);

    // Shows the form modally: the two seats after an OK, none after Cancel.
    std::optional<std::pair<int, int>> Ask();

    TRadioGroup* SwitchGroup1;
    TRadioGroup* SwitchGroup2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    // The same seat twice is refused with a message; the form stays open.
    void OKBtnClick();

    UserPort& port_;
    TDialogLook look_;
};

} // namespace rq
