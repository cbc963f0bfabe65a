/*
 * Removes a file before it is rewritten. No file found, even by a failing check, gives true; a
 * failed remove gives false and, when asked, a message with the system's reason.
 */
#include "files/delete_file_if_exists.h"

#include "resources/texts.h"

#include <system_error>

namespace rq {

bool DeleteFileIfExists(const std::filesystem::path& fileName, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::exists(fileName, ec)) return true;
    if (std::filesystem::remove(fileName, ec) && !ec) return true;
    if (error) {
        *error = Tx(TextId::tx_cannotdeletefile) + ": " + fileName.string();
        if (ec) *error += " (" + ec.message() + ")";
    }
    return false;
}

} // namespace rq
