#pragma once
// "Rodizi Quillon Mask": the editor of the file-name mask (option FileMask):
// how many words of the project name come before the kind word, the six kind
// words, the version, the date and how names are made unique.

#include "dialogs/dialog_look.h"
#include "projects/file_mask.h"

#include <QDialog>

#include <array>
#include <functional>
#include <utility>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rq {

enum class TextId : int;
struct TProgramOptions;

class TMaskForm : public QDialog {
    Q_OBJECT
public:
    explicit TMaskForm(TProgramOptions& options, TDialogLook look = {}, QWidget* parent = nullptr);

    // Writes the options file; the window sets it.
    std::function<void()> SaveOptions;

    // The Testing menu's "Reset name mask": the mask "P,O" and the default
    // words, saved at once.
    void SetDefaultMaskClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void OKBtnClick();
    TMaskSettings shownSettings() const;

    TProgramOptions& options_;
    TDialogLook look_;

    // Captions set on every show, in the language then in force.
    std::vector<std::pair<QLabel*, TextId>> labels_;
    QGroupBox* OptionsGroup;
    QGroupBox* DescriptionGroup;
    QComboBox* WordsCB;
    QComboBox* UniqueCB;
    QComboBox* VersionCB;
    QComboBox* DateCB;
    std::array<QLineEdit*, MaskKindCount> Edits{};
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

} // namespace rq
