#pragma once
// The search path for programs (PATH) set to one folder while it lives: a
// test puts its own stand-ins for outside programs there, or none at all.

#include <QByteArray>
#include <QtGlobal>

#include <filesystem>

namespace rq::test {

class SearchPath {
public:
    explicit SearchPath(const std::filesystem::path& folder) : before_(qgetenv("PATH")) {
        qputenv("PATH", QByteArray::fromStdString(folder.string()));
    }
    ~SearchPath() { qputenv("PATH", before_); }
    SearchPath(const SearchPath&) = delete;
    SearchPath& operator=(const SearchPath&) = delete;

private:
    QByteArray before_;
};

} // namespace rq::test
