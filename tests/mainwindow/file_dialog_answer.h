#pragma once
// Answering a Qt file dialog in a test as a user would: by typing the name.

#include <QFileDialog>
#include <QLineEdit>

#include <filesystem>

namespace rq::test {

// Types `file` into the dialog's name box and presses Save/Open. selectFile
// would leave the box as it is once the box holds the focus, which it takes
// at some moment after the dialog shows: the test would then race it.
inline void AnswerFileDialog(QFileDialog& dialog, const std::filesystem::path& file) {
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (edit)
        edit->setText(QString::fromStdString(file.string()));
    else
        dialog.selectFile(QString::fromStdString(file.string()));
    static_cast<QDialog&>(dialog).accept();
}

} // namespace rq::test
