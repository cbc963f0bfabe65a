#pragma once

#include <functional>

class QUrl;

namespace rq {

struct TProgramOptions;
class UserPort;

// Hands a web address to the user's browser; false when none could be started.
using TUrlOpener = std::function<bool(const QUrl&)>;
// The desktop's opener of web addresses (xdg-open, which finds the user's
// browser), started as every program of ours is (dialogs/started_program.h).
bool OpenWithDesktop(const QUrl& url);

// Opens help link `index` of the options (0 the user guide, 9 contact) in the
// user's browser. Only web links are opened; any other link in the options
// file is refused with a message. When no browser can be started, a message
// gives the address so that the user can open it by hand.
bool OpenHelpURL(const TProgramOptions& options, int index, UserPort& port,
                 const TUrlOpener& open = OpenWithDesktop);

} // namespace rq
