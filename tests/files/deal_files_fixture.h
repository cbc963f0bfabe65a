#pragma once
// A project in a fresh database with its board list, the export and import
// entries over it, and the board evaluation the main window hands the import.

#include "analysis/hand_facts.h"
#include "engine/adjustment_values.h"
#include "files/board_hand_facts.h"
#include "files/export_handler.h"
#include "files/fill_record.h"
#include "files/import_handler.h"
#include "storage/db_board_played.h"
#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/storage_test_support.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace rq::test {

// A new database at `file`, copied from one made once: making one takes every
// schema step.
inline std::filesystem::path FreshDatabase(const std::filesystem::path& file) {
    static TempDir templateDir;
    static const std::filesystem::path made = [] {
        const auto path = templateDir / "template.db3";
        NewDatabase(path).reset();
        return path;
    }();
    std::filesystem::copy_file(made, file);
    return file;
}

class DealFilesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<SqliteConnection>(FreshDatabase(dir / "quillon.db3"));
        projects = std::make_unique<TDBProject>(*db);
        projectId = NamedProject(*projects, "club");
        boards = std::make_unique<TProjectBoards>(*db);
        boards->SetProject(projectId);
        boards->LoadBoardList();
        adjustments.SetFields(DefaultAdjustmentValues);
    }

    // Appends a board to the project (sequence after the last) and reloads the list.
    void addBoard(TBoardData board) {
        TDBBoardPlayed store(*db, projectId);
        board.projectid = projectId;
        board.sequenceid = boards->ListLength() + 1;
        store.Insert(board);
        store.Save(board, false);
        boards->LoadBoardList();
    }

    bool exportAs(const std::string& kind, const TSettings* settings = nullptr,
                  const std::string& name = "out.txt") {
        return TExportHandler::Export(kind, dir / name, *boards, true, settings, port);
    }

    static std::string fileText(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // The lines of a written file, split at CR LF (a lone LF stays in its line).
    static std::vector<std::string> crlfLines(const std::string& text) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < text.size()) {
            const auto end = text.find("\r\n", start);
            if (end == std::string::npos) {
                lines.push_back(text.substr(start) + "<no CR LF>");
                break;
            }
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    std::vector<std::string> exportLines(const std::string& kind,
                                         const TSettings* settings = nullptr) {
        EXPECT_TRUE(exportAs(kind, settings))
            << (port.messages.empty() ? "" : port.messages.back());
        return crlfLines(fileText(dir / "out.txt"));
    }

    // The window's hand-facts callback over this fixture's seats.
    THandFactsCallback handFacts() {
        return [this](int) {
            return MakeHandFactsCallBack(
                boards->GetBoardData(), record, seats,
                [this](TBoardData& board) { MakeHandFacts(seats, adjustments, board); });
        };
    }

    bool importFile(const std::filesystem::path& file, TImportResult* result = nullptr) {
        return TImportHandler::Import("pbn", file, *boards, true, handFacts(), port, result);
    }

    bool importText(const std::string& text, TImportResult* result = nullptr) {
        const auto file = dir / "in.pbn";
        std::ofstream(file, std::ios::binary) << text;
        return importFile(file, result);
    }

    // Every board of the project in sequence order.
    std::vector<TBoardData> storedBoards() {
        boards->LoadBoardList();
        std::vector<TBoardData> all;
        boards->SetIndex(-1);
        while (const TBoardData* board = boards->NextBoard())
            all.push_back(*board);
        return all;
    }

    TempDir dir;
    FakeUserPort port;
    std::unique_ptr<SqliteConnection> db;
    std::unique_ptr<TDBProject> projects;
    std::uint32_t projectId = 0;
    std::unique_ptr<TProjectBoards> boards;
    TAdjustmentValues adjustments;
    TSeatArray seats = MakeSeatArray();
    TFillRecord record{seats, port};
};

} // namespace rq::test
