/*
 * Provides helpers shared by the dialogs: painting a dialog in the scheme's form colour and
 * theming its controls, fitting it on screen through the look's callback, building the red error
 * label, and laying out the standard picker.
 */
#include "dialogs/dialog_look.h"

#include "controls/form_theme.h"
#include "settings/program_options.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace rq {

void ApplyDialogLook(QWidget& dialog, const TDialogLook& look) {
    // Without scheme colours nothing is changed; without options the theme uses scheme number 0.
    if (!look.Colors) return;
    PaintBackground(dialog, look.Colors->FormColor);
    ThemeForm(dialog, *look.Colors, look.Options ? look.Options->ColorNumber : 0);
}

void FitDialog(QWidget& dialog, const TDialogLook& look, bool centre) {
    if (look.Fit) look.Fit(dialog, centre);
}

QLabel* NewErrorLabel(QWidget* parent, const char* objectName) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setStyleSheet(QStringLiteral("color: red;"));
    // Messages repeat what was typed and name files and folders: shown as they are, never as
    // markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The error text takes the stretch of the bottom row, pushing OK and Cancel to the right, and the
// grid takes the stretch of the column.
void LayOutPicker(QWidget& dialog, QLabel* label, QLineEdit* filter, QPushButton* filterBtn,
                  QWidget* grid, QLabel* errorText, QPushButton* ok, QPushButton* cancel) {
    for (QPushButton* button : {filterBtn, ok, cancel})
        button->setAutoDefault(false);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(label);
    filterRow->addWidget(filter, 1);
    filterRow->addWidget(filterBtn);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(errorText, 1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(filterRow);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
}

} // namespace rq
