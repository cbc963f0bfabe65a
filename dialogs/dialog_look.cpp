#include "dialogs/dialog_look.h"

#include "controls/form_theme.h"
#include "storage/program_options.h"

#include <QPalette>
#include <QWidget>

namespace rq {

void ApplyDialogLook(QWidget& dialog, const TDialogLook& look) {
    if (!look.Colors) return;
    const TRGBColor form = look.Colors->FormColor;
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Window, QColor(form.Red, form.Green, form.Blue));
    dialog.setPalette(palette);
    dialog.setAutoFillBackground(true);
    ThemeForm(dialog, *look.Colors, look.Options ? look.Options->ColorNumber : 0);
}

void FitDialog(QWidget& dialog, const TDialogLook& look, bool centre) {
    if (look.Fit) look.Fit(dialog, centre);
}

} // namespace rq
