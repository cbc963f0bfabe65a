#include "dialogs/dialog_look.h"

#include "controls/form_theme.h"
#include "settings/program_options.h"

#include <QLabel>
#include <QWidget>

namespace rq {

void ApplyDialogLook(QWidget& dialog, const TDialogLook& look) {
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
    return label;
}

} // namespace rq
