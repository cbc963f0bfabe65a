/*
 * Couples a dealing thread and a storing thread through a ring of reused board records, guarded by
 * one mutex and two condition variables. The dealer takes a slot with FreeRecord, fills it and
 * calls Publish. The storer waits in WaitForWork, reads the slot with Filled, stores it and calls
 * Release. Ask and Answer pass a go-on question from dealer to storer, and Finish and RequestStop
 * end the run from either side.
 */
#include "analysis/board_handoff.h"

#include <algorithm>
#include <stdexcept>

namespace rq {

// Each side wakes the other only once a good part of the ring is ready for
// it, not for every board: a wake-up costs the waker a system call, as much
// as storing a board.
TBoardHandoff::TBoardHandoff(std::size_t capacity, const TBoardData& blank)
    : records_(capacity, blank), dealerResumesAt_(capacity / 2),
      storerWakesAt_(std::max<std::size_t>(capacity / 4, 1)) {
    // Worked: a capacity of 8 lets a full ring's dealer resume at 4 filled records and wakes the
    // storer at 2.
    if (capacity == 0) throw std::logic_error("a board hand-off needs at least one record");
}

TBoardData* TBoardHandoff::FreeRecord() {
    std::unique_lock lock(mutex_);
    if (filled_ == records_.size() && !stop_) {
        dealerWaiting_ = true;
        // The dealer sleeps until the ring has drained to half, not merely until one slot is free.
        toDealer_.wait(lock, [this] { return filled_ <= dealerResumesAt_ || stop_; });
        dealerWaiting_ = false;
    }
    if (stop_) return nullptr;
    // This is the slot after the newest filled one; it counts as filled only once Publish runs.
    return &records_[(first_ + filled_) % records_.size()];
}

void TBoardHandoff::Publish() {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        ++filled_;
        // Only reaching the threshold exactly wakes the storer; after that, the storer relies on
        // WaitForWork's predicate or timeout.
        wake = filled_ == storerWakesAt_;
    }
    if (wake) toStorer_.notify_one();
}

bool TBoardHandoff::Ask(std::int64_t millions) {
    std::unique_lock lock(mutex_);
    question_ = millions;
    answered_ = false;
    toStorer_.notify_one();
    toDealer_.wait(lock, [this] { return answered_ || stop_; });
    // Clearing the question keeps Question from reporting it again.
    question_ = 0;
    return answered_ && goOn_ && !stop_;
}

void TBoardHandoff::Finish(std::exception_ptr error) {
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
        error_ = std::move(error);
    }
    toStorer_.notify_one();
}

void TBoardHandoff::WaitForWork(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    toStorer_.wait_for(lock, timeout, [this] {
        return filled_ >= storerWakesAt_ || (question_ != 0 && !answered_) || finished_;
    });
}

TBoardData* TBoardHandoff::Filled() {
    std::lock_guard lock(mutex_);
    return filled_ > 0 ? &records_[first_] : nullptr;
}

void TBoardHandoff::Release() {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (filled_ == 0) return;
        first_ = (first_ + 1) % records_.size();
        --filled_;
        // The dealer is woken once, as the ring drains exactly to half.
        wake = dealerWaiting_ && filled_ == dealerResumesAt_;
    }
    if (wake) toDealer_.notify_one();
}

bool TBoardHandoff::DealerWaitsForRoom() {
    std::lock_guard lock(mutex_);
    return dealerWaiting_;
}

std::int64_t TBoardHandoff::Question() {
    std::lock_guard lock(mutex_);
    return answered_ ? 0 : question_;
}

void TBoardHandoff::Answer(bool goOn) {
    {
        std::lock_guard lock(mutex_);
        goOn_ = goOn;
        answered_ = true;
    }
    toDealer_.notify_one();
}

bool TBoardHandoff::Finished() {
    std::lock_guard lock(mutex_);
    return finished_;
}

void TBoardHandoff::RequestStop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    toDealer_.notify_all();
}

std::exception_ptr TBoardHandoff::Error() {
    std::lock_guard lock(mutex_);
    return error_;
}

} // namespace rq
