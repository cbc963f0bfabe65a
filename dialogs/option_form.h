#pragma once
// "Rodizi Quillon Options": a tree of General (Colors, Settings) and Database
// (Application database, Backups) selecting one of four panels. The dialog
// stores the switches, folders and backup settings on OK; the caller takes
// the colour scheme and the suit colours from it and applies them.

#include "dialogs/dialog_look.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace rq {

struct TEngineState;
struct TProgramOptions;
class TRodiziLab;
class UserPort;

class TOptionForm : public QDialog {
    Q_OBJECT
public:
    TOptionForm(TProgramOptions& options, TEngineState& engine, UserPort& port,
                TDialogLook look = {}, QWidget* parent = nullptr);

    // The choices of the colour and suit-colour groups (read after OK).
    int ColorChoice() const;
    int SuitColorChoice() const;
    // The panel shown: 1 colours, 2 settings, 4 application database, 5 backups.
    int PanelNumber() const { return panelNumber_; }
    // The language code the dialog started with.
    int OptionsOldLanguage = 0;

    // Picks a folder starting in `start`; empty for none. Tests replace it.
    std::function<std::string(const std::string& start)> ChooseFolder;
    // Whether a typed folder exists. Tests replace it.
    std::function<bool(const std::string& folder)> IsFolder;

    QTreeWidget* TreeView1 = nullptr;
    QStackedWidget* Panels = nullptr;
    QGroupBox* ColorGroup = nullptr;
    std::array<QRadioButton*, 7> ColorItems{};
    // c<scheme><position>: the sample bars, five panels a scheme.
    std::array<std::array<QFrame*, 5>, 7> SamplePanels{};
    QGroupBox* SuitColors = nullptr;
    std::array<QRadioButton*, 4> SuitColorItems{};
    std::array<TRodiziLab*, 4> SuitSamples{};
    QLineEdit* EBOutputFolder = nullptr;
    QLineEdit* EBInputFolder = nullptr;
    QLineEdit* EBBackupFolder = nullptr;
    QPushButton* BtnSearchOutput = nullptr;
    QPushButton* BtnSearchInput = nullptr;
    QPushButton* BtnSearchBackup = nullptr;
    QCheckBox* cbOpenQNPosition = nullptr;
    QCheckBox* cbShowDefaultRanges = nullptr;
    QCheckBox* cbTipsOnStartUp = nullptr;
    QLineEdit* DatabaseEdit = nullptr;
    QCheckBox* CBSaveSampleDeals = nullptr;
    QCheckBox* cbReconnectAtStartUp = nullptr;
    QCheckBox* CBAutomaticBackup = nullptr;
    QGroupBox* RGBackupFrequency = nullptr;
    std::array<QRadioButton*, 3> FrequencyItems{};
    QLineEdit* EBMaxBackups = nullptr;
    QGroupBox* LanguageRG = nullptr;
    std::array<QRadioButton*, 8> LanguageItems{};
    QLabel* errorText = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void TreeView1Click();
    void ColorGroupClick();
    // A click on a sample panel selects its scheme.
    void ColorBarClick(int scheme);
    // Tag 1 output, 2 input, 3 backup.
    void GetOptionFolder(int tag);
    void LanguageRGClick(int item);
    void OKBtnClick();
    void CancelBtnClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* buildColorPanel();
    QWidget* buildSettingsPanel();
    QWidget* buildDatabasePanel();
    QWidget* buildBackupPanel();
    QWidget* buildLanguagePanel();
    void FormShow();
    void ShowPanel();
    void LanguageChange();
    void previewScheme(int scheme);

    TProgramOptions& options_;
    TEngineState& engine_;
    UserPort& port_;
    TDialogLook look_;
    QButtonGroup* colorButtons_ = nullptr;
    QButtonGroup* suitButtons_ = nullptr;
    QButtonGroup* languageButtons_ = nullptr;
    int panelNumber_ = ColorsPanelNumber;
    // The tree node last shown; -1 before the first click.
    int lastNode_ = -1;
    bool updating_ = false;

    static constexpr int ColorsPanelNumber = 1;
};

} // namespace rq
