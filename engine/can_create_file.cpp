#include "engine/can_create_file.h"

#include "engine/atomic_file.h"
#include "engine/user_port.h"
#include "resources/texts.h"

#include <cerrno>

namespace rq {
namespace {

void reportFailure(int error, const std::filesystem::path& file, UserPort& port) {
    const std::string name = file.string();
    if (error == EACCES || error == EPERM)
        port.ShowMessage(name + "\n" + Tx(TextId::sb_closefilefirst));
    else
        port.ShowMessage(name + "\n" + Tx(TextId::sb_accessdenied) + "\n" +
                         Tx(TextId::sb_chooseanothername));
}

} // namespace

bool CanCreateFile(const std::vector<std::string>& Lines, const std::filesystem::path& FileName,
                   UserPort& port) {
    TAtomicFileWriter writer;
    std::string error;
    if (writer.Open(FileName, error)) {
        for (const std::string& line : Lines) {
            writer.Write(line);
            writer.Write("\n");
        }
        if (writer.Commit(error)) return true;
    }
    reportFailure(writer.FailureErrno(), FileName, port);
    return false;
}

} // namespace rq
