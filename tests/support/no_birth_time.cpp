#include "support/no_birth_time.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>

namespace rq::test {
namespace {
std::atomic<int> birthTimesHidden{0};
}

NoBirthTimes::NoBirthTimes() {
    ++birthTimesHidden;
}

NoBirthTimes::~NoBirthTimes() {
    --birthTimesHidden;
}

} // namespace rq::test

// The program's statx: the system's answer, less the birth time while a
// NoBirthTimes lives.
extern "C" int statx(int dirfd, const char* __restrict path, int flags, unsigned int mask,
                     struct statx* __restrict buffer) noexcept {
    const long result = ::syscall(SYS_statx, dirfd, path, flags, mask, buffer);
    if (result == 0 && rq::test::birthTimesHidden > 0) {
        buffer->stx_mask &= ~static_cast<unsigned int>(STATX_BTIME);
        buffer->stx_btime = {};
    }
    return static_cast<int>(result);
}
