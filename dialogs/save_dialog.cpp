/*
 * Sets up the given QFileDialog for saving, with a suffix, a filter and a cleaned proposed name,
 * and runs it. When the chosen file exists, the program's own replace question is asked through
 * the port. Cancel, an empty selection or a No returns a default result: not accepted, with an
 * empty path.
 */
#include "dialogs/save_dialog.h"

#include "engine/file_utilities.h"
#include "engine/user_port.h"

#include <QFileDialog>

namespace rq {

TSaveDialogResult RunSaveDialog(QFileDialog& dialog, const QString& defaultExtension,
                                const std::string& defaultName, const QString& filter,
                                const std::string& replaceQuestion, UserPort& port) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The program asks its own question, with its own text.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(defaultExtension);
    dialog.setNameFilter(filter);
    dialog.selectFile(QString::fromStdString(CleanDefaultFileName(defaultName)));
    // An accepted dialog with no selected file is treated like Cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};

    const std::filesystem::path chosen = dialog.selectedFiles().constFirst().toStdString();
    // The error_code overload does not throw. An error counts as a file that does not exist, so it
    // is taken without asking.
    std::error_code ec;
    if (std::filesystem::exists(chosen, ec) &&
        !port.AskYesNo(ReplaceFileQuestion(replaceQuestion, chosen)))
        return {};
    return {true, chosen};
}

} // namespace rq
