#pragma once
// The save dialog of every command that writes a file: it proposes a name
// and asks the program's own question before an existing file is replaced.

#include <QString>

#include <filesystem>
#include <string>

class QFileDialog;

namespace rq {

class UserPort;

struct TSaveDialogResult {
    bool Accepted = false;
    std::filesystem::path FileName;
};

// Runs a save dialog that proposes `defaultName` (cleaned of characters a file
// name cannot hold) in `folder`. When the chosen file exists the user is asked
// "<replaceQuestion>: <file name>?"; only No refuses it.
TSaveDialogResult RunSaveDialog(QFileDialog& dialog, const QString& defaultExtension,
                                const std::string& defaultName, const QString& filter,
                                const std::string& replaceQuestion, UserPort& port);

} // namespace rq
