#pragma once

namespace rq {

struct TProgramOptions;
class UserPort;

// Opens help link `index` of the options (0 the user guide, 9 contact) in the
// user's browser. Only web links are opened; any other link in the options
// file is refused with a message.
bool OpenHelpURL(const TProgramOptions& options, int index, UserPort& port);

} // namespace rq
