#pragma once
// "About Rodizi Quillon": the product, its version, the date it was built and
// the platform it runs on, with the thanks and the licence line.

#include "dialogs/dialog_look.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

namespace rq {

struct TAboutFacts {
    std::string Version;
    std::string BuildDate; // in the user's short date format
    std::string Platform;
};

class TAbout : public QDialog {
    Q_OBJECT
public:
    explicit TAbout(TAboutFacts facts, TDialogLook look = {}, QWidget* parent = nullptr);

    QLabel* Header1 = nullptr;
    QLabel* Header2 = nullptr;
    QLabel* LogoImage = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* ReturnBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDialogLook look_;
};

} // namespace rq
