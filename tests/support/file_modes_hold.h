#pragma once
// File modes hold for this thread, and for the threads and processes it
// starts, while the object lives, also where the tests run as root: the
// capabilities that let root open any file leave its effective set (they stay
// permitted and come back at the end). A file of mode 0000 then cannot be
// opened, as for any other user.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace rq::test {

class FileModesHold {
public:
    FileModesHold() {
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        changed_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~FileModesHold() {
        if (changed_) ::syscall(SYS_capset, &header_, saved_);
    }
    FileModesHold(const FileModesHold&) = delete;
    FileModesHold& operator=(const FileModesHold&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool changed_ = false;
};

} // namespace rq::test
