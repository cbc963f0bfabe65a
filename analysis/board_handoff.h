#pragma once
// The meeting point of a deal run's two threads: the dealing thread fills
// board records and the thread that owns the database stores them. The
// records form a ring of fixed size that both sides reuse, so a run of any
// length holds the same memory, and a dealer ahead of the storing waits for a
// free record. The dealer can also put the question whether to go on to the
// storing side (which owns the window) and wait for the answer; either side
// can end the run.

#include "storage/board_data.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <vector>

namespace rq {

class TBoardHandoff {
public:
    // `capacity` records, each starting as a copy of `blank` (the values every
    // board of the run shares).
    TBoardHandoff(std::size_t capacity, const TBoardData& blank);

    // ---- The dealing thread ----
    // A record to fill; when all are taken, waits until half are free again.
    // nullptr once a stop was asked for.
    TBoardData* FreeRecord();
    // The record FreeRecord gave is filled: it goes to the storing side.
    void Publish();
    // Asks whether to go on after `millions` million tries, and waits for the
    // answer; No when a stop is asked for meanwhile.
    bool Ask(std::int64_t millions);
    bool StopRequested() const { return stop_.load(std::memory_order_relaxed); }
    // No more boards will come; with `error`, because dealing failed.
    void Finish(std::exception_ptr error = nullptr);

    // ---- The storing thread ----
    // Returns when a quarter of the records are filled, a question is waiting
    // or the dealer has finished, or after `timeout`.
    void WaitForWork(std::chrono::milliseconds timeout);
    // The oldest filled record, or nullptr; Release gives it back once stored.
    TBoardData* Filled();
    void Release();
    // The dealer waits for a free record: the ring is full.
    bool DealerWaitsForRoom();
    // The millions of the question waiting for an answer; 0 for none.
    std::int64_t Question();
    void Answer(bool goOn);
    // The dealer has finished (it publishes nothing more).
    bool Finished();
    // Wakes the dealer wherever it waits; it publishes nothing more.
    void RequestStop();

    // What the dealer failed with, once it has finished; nullptr for nothing.
    std::exception_ptr Error();

private:
    std::mutex mutex_;
    std::condition_variable toDealer_;
    std::condition_variable toStorer_;
    std::vector<TBoardData> records_;
    std::size_t first_ = 0; // oldest filled record
    std::size_t filled_ = 0;
    const std::size_t dealerResumesAt_;
    const std::size_t storerWakesAt_;
    bool dealerWaiting_ = false;
    std::int64_t question_ = 0;
    bool answered_ = false;
    bool goOn_ = false;
    bool finished_ = false;
    std::exception_ptr error_;
    std::atomic<bool> stop_ = false;
};

} // namespace rq
