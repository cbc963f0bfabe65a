/*
 * Tests TBoardHandoff, a fixed ring of board records that passes boards from a dealer thread to a
 * storer. The dealer takes a record with FreeRecord, fills it and calls Publish. The storer reads
 * Filled and calls Release to return the record. Finish marks the end and can carry the dealer's
 * exception. Ask and Answer carry one numbered question to the dealer, and RequestStop releases a
 * dealer blocked on either kind of wait.
 */
#include "analysis/board_handoff.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace rq {
namespace {

using namespace std::chrono_literals;

TEST(BoardHandoff, BoardsArriveInOrderThroughARingSmallerThanTheRun) {
    TBoardData blank;
    blank.date = "2024.05.17";
    // Three records for fifty boards force the dealer to wait for room, and every record starts as
    // a copy of the blank, which is why the date is seen at the storer.
    TBoardHandoff handoff(3, blank);
    std::thread dealer([&] {
        for (int i = 1; i <= 50; ++i) {
            TBoardData* board = handoff.FreeRecord();
            ASSERT_NE(board, nullptr);
            board->sequenceid = i;
            handoff.Publish();
        }
        handoff.Finish();
    });
    std::vector<int> stored;
    while (true) {
        if (TBoardData* board = handoff.Filled()) {
            EXPECT_EQ(board->date, "2024.05.17");
            stored.push_back(board->sequenceid);
            handoff.Release();
        } else if (handoff.Finished() && handoff.Filled() == nullptr) {
            break;
        } else {
            // Sleeps until new work arrives or 10 ms pass.
            handoff.WaitForWork(10ms);
        }
    }
    dealer.join();
    ASSERT_EQ(stored.size(), 50u);
    // Boards arrive in the order they were published.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(stored[static_cast<std::size_t>(i)], i + 1);
    EXPECT_EQ(handoff.Error(), nullptr);
}

// A stop reaches the dealer wherever it waits: for room in a full ring, or
// for the answer to its question (which then counts as No). The stop comes
// once the dealer is seen held: the full ring and the question show only
// while it waits.
TEST(BoardHandoff, AStopReleasesAWaitingDealer) {
    for (const bool asking : {false, true}) {
        SCOPED_TRACE(asking ? "waiting for an answer" : "waiting for room");
        // A single record: after one unreleased Publish, the second FreeRecord has to wait.
        TBoardHandoff handoff(1, TBoardData{});
        std::atomic<bool> released = false;
        bool answer = true;
        bool noRecord = false;
        std::thread dealer([&] {
            if (asking) {
                answer = handoff.Ask(1);
            } else {
                handoff.FreeRecord();
                handoff.Publish();
                noRecord = handoff.FreeRecord() == nullptr;
            }
            released = true;
        });
        const auto held = [&] {
            return asking ? handoff.Question() == 1 : handoff.DealerWaitsForRoom();
        };
        // The bounded wait makes a broken handoff fail the test instead of hanging it.
        const auto giveUp = std::chrono::steady_clock::now() + test::kWaitLimit;
        while (!held() && !released && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(1ms);
        // The dealer must still be blocked when the stop is sent.
        EXPECT_FALSE(released) << "went on without " << (asking ? "an answer" : "room");
        EXPECT_TRUE(held());
        // The stop ends the wait: FreeRecord returns null, and Ask returns false.
        handoff.RequestStop();
        dealer.join();
        EXPECT_TRUE(released);
        if (asking)
            EXPECT_FALSE(answer);
        else
            EXPECT_TRUE(noRecord);
    }
}

TEST(BoardHandoff, TheAnswerReachesTheDealerAndTheDealersFailureTheStorer) {
    TBoardHandoff handoff(4, TBoardData{});
    bool answer = false;
    std::thread dealer([&] {
        answer = handoff.Ask(2);
        handoff.Finish(std::make_exception_ptr(std::runtime_error("no memory")));
    });
    // Polls until the dealer's question number shows.
    while (handoff.Question() == 0)
        handoff.WaitForWork(10ms);
    EXPECT_EQ(handoff.Question(), 2);
    handoff.Answer(true);
    dealer.join();
    EXPECT_TRUE(answer);
    // Answering clears the question back to 0.
    EXPECT_EQ(handoff.Question(), 0);
    EXPECT_TRUE(handoff.Finished());
    // Error holds the exception that was passed to Finish.
    EXPECT_THROW(std::rethrow_exception(handoff.Error()), std::runtime_error);
}

} // namespace
} // namespace rq
