// Project files of earlier versions are imported into the database: whatever
// they hold, the import must end with a project or a refusal, with messages
// for what it left out, never a crash or a hang.
#include "engine/seat.h"
#include "fuzz_support.h"
#include "projects/old_project_file.h"
#include "projects/project_io.h"
#include "settings/contract_boxes.h"
#include "settings/program_options.h"
#include "storage/database_factory.h"
#include "storage/db_adjustments.h"
#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/project_state.h"
#include "storage/schema_steps.h"

#include <memory>

namespace {

// Selectors that keep what they were shown.
class Boxes : public rq::TContractBoxes {
public:
    rq::TContractChoice Choice(int) override { return {}; }
    void SetContract(int box, const std::string& text) override { shown_[box] = text; }
    std::string GetContract(int box) override { return shown_[box]; }

private:
    std::string shown_[rq::ContractBoxCount];
};

struct World {
    World() {
        const std::filesystem::path folder = rq::fuzz::PrivateFolder();
        rq::TDatabaseFactory factory;
        rq::TQnDeltaWorker worker(port);
        worker.RunDeltas(factory, folder, "projects.db3", rq::TQnDeltaWorker::kDatabaseKind);
        db = std::make_unique<rq::SqliteConnection>(folder / "projects.db3");
        // Speed over safety: the file is thrown away.
        db->executeWithoutTransaction("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY");
        project = std::make_unique<rq::TDBProject>(*db);
        adjustments = std::make_unique<rq::TDBAdjustments>(*db);
        boards = std::make_unique<rq::TProjectBoards>(*db);
        project->Insert();
        io = std::make_unique<rq::TProjectIO>(
            rq::TProjectIO{state, seats, *adjustments, *boards, options});
        rq::LoadProjectSettings(*io, project->GetProjectId(), *project);
    }

    rq::fuzz::SilentPort port;
    std::unique_ptr<rq::SqliteConnection> db;
    std::unique_ptr<rq::TDBProject> project;
    std::unique_ptr<rq::TDBAdjustments> adjustments;
    std::unique_ptr<rq::TProjectBoards> boards;
    rq::TProjectState state;
    rq::TSeatArray seats = rq::MakeSeatArray();
    rq::TProgramOptions options;
    std::unique_ptr<rq::TProjectIO> io;
    Boxes boxes;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    const std::filesystem::path file = rq::fuzz::PrivateFolder() / "Fuzzed project.ini";
    rq::fuzz::WriteBytes(file, rq::fuzz::Text(data, size));
    rq::TOldProjectContext context{*world.io, *world.project, world.boxes, "5.13", ','};
    (void)rq::ImportOldProject(file, context);
    const std::filesystem::path written = rq::fuzz::PrivateFolder() / "written.ini";
    std::error_code ec;
    std::filesystem::remove(written, ec);
    (void)rq::ExportOldProject(written, context);
    return 0;
}
