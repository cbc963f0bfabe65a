#pragma once
// "Tip of the day": one tip drawn at random, and the box that switches the
// tips at start-up on or off (it sets the option when the form closes).

#include "dialogs/dialog_look.h"
#include "settings/tip_of_the_day.h"

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace rq {

struct TProgramOptions;

class TTipForm : public QDialog {
    Q_OBJECT
public:
    TTipForm(TProgramOptions& options, TDialogLook look = {}, QWidget* parent = nullptr);

    // The tip shown by the last opening.
    int TipIndex() const { return tipIndex_; }

    QPlainTextEdit* mmTip;
    QCheckBox* cbShowMe;
    QPushButton* OKBtn;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    TProgramOptions& options_;
    TDialogLook look_;
    TTipChooser chooser_;
    int tipIndex_ = -1;
};

} // namespace rq
