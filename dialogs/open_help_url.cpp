#include "dialogs/open_help_url.h"

#include "dialogs/started_program.h"
#include "engine/user_port.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "settings/program_options.h"

#include <QStandardPaths>
#include <QUrl>

namespace rq {

bool OpenWithDesktop(const QUrl& url) {
    // Started by us rather than by Qt's desktop services, which would hand
    // the opener, and the browser it starts, our held-back quit signals.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return !opener.isEmpty() && StartDetachedProgram(opener, {url.toString(QUrl::FullyEncoded)});
}

bool OpenHelpURL(const TProgramOptions& options, int index, UserPort& port,
                 const TUrlOpener& open) {
    if (index < 0 || index >= HelpURLCount) return false;
    const std::string& link = options.HelpURLs[static_cast<std::size_t>(index)];
    const QUrl url(QString::fromStdString(link), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != "https" && url.scheme() != "http")) {
        port.ShowMessage(FormatText(Tx(TextId::sb_badhelplink), {link}));
        return false;
    }
    if (open(url)) return true;
    port.ShowMessage(FormatText(Tx(TextId::sb_helpnotopened), {link}));
    return false;
}

} // namespace rq
