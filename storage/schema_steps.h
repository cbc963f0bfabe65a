#pragma once

#include "storage/delta_worker.h"

#include <string>
#include <vector>

namespace rq {

// The one database kind of the program and its 41 schema steps. The steps are
// the schema: files made at any earlier version must upgrade to the same
// tables, so they are never reordered or reworded.
class TQnDeltaWorker : public TDeltaWorker {
public:
    static constexpr const char* kDatabaseKind = "quillon";
    static constexpr int kSchemaVersion = 41;

    explicit TQnDeltaWorker(UserPort& port) : TDeltaWorker(port) {}

    // Public for tests and the maintenance tools.
    std::vector<std::string> GetDefinitions(int index) override;

protected:
    void DefineDatabases() override;
};

} // namespace rq
