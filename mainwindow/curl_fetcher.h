#pragma once
// Downloads for the new-version check with the system curl, in the
// background: the program's event loop runs on while curl works. curl gets
// its arguments as a list (no shell); what it prints is handed back as data.

#include "settings/version_check.h"

#include <QString>

class QObject;

namespace rq {

struct TCurlOptions {
    QString Program = QStringLiteral("curl");
    // curl's --proto: the schemes it may use, redirects included.
    QString Protocols = QStringLiteral("=https");
    int MaxSeconds = 15;
    // A longer answer is no settings file; curl is stopped when it reaches this.
    qint64 MaxBytes = static_cast<qint64>(ServerSettingsMaxBytes);
};

// A fetcher whose downloads live as children of `owner`: ending the owner
// ends a download still running, without an answer.
TFetcher CurlFetcher(QObject* owner, TCurlOptions options = {});

} // namespace rq
