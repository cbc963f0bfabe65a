#pragma once
// A project with three boards in a temporary database, four free seats and
// the fakes a deal run talks to.

#include "analysis/deal_run.h"
#include "engine/adjustment_values.h"
#include "engine/date_text.h"
#include "engine/dealing_fixture.h"
#include "engine/engine_state.h"
#include "engine/run_progress.h"
#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/project_state.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_statement.h"
#include "storage/storage_test_support.h"
#include "support/fake_dd_solver.h"
#include "support/fake_user_port.h"
#include "support/recording_progress.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace rq::test {

// A run whose search takes a scripted number of tries per board; a found
// board is the deal the dealt seats hold. The searches run on the run's
// dealing thread: what they record is read once the run has returned.
class ScriptedRun : public TDealRun {
public:
    using TDealRun::TDealRun;

    std::deque<std::int64_t> triesPerBoard; // then 1 try each
    std::vector<std::int64_t> requests;     // maxAttempts of each search
    std::function<void()> onSearch;
    // While it gives true for the board searched (from 1), each search finds
    // nothing (and takes a millisecond, so that a held board takes time).
    std::function<bool(int board)> hold;

    // Dealing threads that searched, and those of them that have ended.
    std::atomic<int> threadsStarted = 0;
    std::atomic<int> threadsEnded = 0;

protected:
    TDealSearch DealUntilMatch(std::int64_t maxAttempts) override {
        noteThread();
        requests.push_back(maxAttempts);
        if (onSearch) onSearch();
        if (hold && hold(found_ + 1)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return {false, maxAttempts};
        }
        const std::int64_t needed = triesPerBoard.empty() ? 1 : triesPerBoard.front();
        const std::int64_t left = needed - done_;
        if (left > maxAttempts) {
            done_ += maxAttempts;
            return {false, maxAttempts};
        }
        done_ = 0;
        ++found_;
        if (!triesPerBoard.empty()) triesPerBoard.pop_front();
        return {true, left};
    }

private:
    // Counts the thread's end when it ends (thread-local objects are destroyed
    // before a join returns).
    struct ThreadEnd {
        std::atomic<int>* ended = nullptr;
        ~ThreadEnd() {
            if (ended != nullptr) ++*ended;
        }
    };
    void noteThread() {
        thread_local ThreadEnd end;
        if (end.ended == &threadsEnded) return;
        end.ended = &threadsEnded;
        ++threadsStarted;
    }

    std::int64_t done_ = 0;
    int found_ = 0;
};

class DealRunFixture : public ::testing::Test {
protected:
    static constexpr int kOldBoards = 3;

    DealRunFixture() {
        dbProject.Insert();
        projectId = dbProject.GetProjectId();
        InsertBoards(*db, projectId, kOldBoards);
        boards.SetProject(projectId);
        boards.LoadBoardList();
        for (TSeat& seat : engine.DefinedSeats)
            DefinePatterns(seat, {EmptyPatternLine()});
        project.Settings.MainMode = 1;
        project.Settings.TestMode = true;
        project.Updating = false;
        // A deal for the scripted runs to store.
        const char* hands[] = {"AKQ2.KJ3.Q54.A32", "JT9.AQ2.KJ3.KJ54", "876.T987.A876.Q7",
                               "543.654.T92.T986"};
        for (int seat = North; seat <= West; ++seat) {
            engine.DealtSeats[seat] = DealtHand(hands[seat], THand(seat));
            engine.DealtSeats[seat].MatchedPattern = 1;
        }
    }

    // The run's hooks: the test's clock and a fixed day.
    template <typename Run> Run& prepared(Run& run) {
        run.Clock = [this] { return clockMs; };
        run.Now = [this] { return now; };
        return run;
    }

    // What another connection sees: only committed rows.
    long long committed(const std::string& sql) {
        SqliteConnection other(db->DatabaseName());
        return CountOf(other, sql);
    }
    long long committedBoards() {
        return committed("select count(*) from boardplayed where projectid = " +
                         std::to_string(projectId));
    }
    std::vector<std::string> column(const std::string& name, const std::string& table = "board") {
        SqliteConnection other(db->DatabaseName());
        SqliteStatement select(other, "select " + name + " from " + table +
                                          " where projectid = ?1 order by sequenceid");
        select.bindInt(1, projectId);
        std::vector<std::string> values;
        while (select.step())
            values.push_back(select.columnText(0));
        return values;
    }
    std::string setting(const std::string& name) {
        return dbProject.GetSetting(name, std::to_string(projectId), "<none>");
    }

    TempDir dir;
    std::unique_ptr<SqliteConnection> db = NewDatabase(dir / "run.db3");
    TEngineState engine;
    TProjectState project;
    TProjectBoards boards{*db};
    TDBProject dbProject{*db};
    TAdjustmentValues adjustments = TAdjustmentValues::Defaults();
    FakeUserPort port;
    RecordingProgress progress;
    FakeDDSolver solver;
    TDealRunContext context{engine,      project, boards,   dbProject,
                            adjustments, port,    progress, solver};
    std::uint32_t projectId = 0;
    std::int64_t clockMs = 0;
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
};

} // namespace rq::test
