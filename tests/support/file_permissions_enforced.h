#pragma once
// Lets file permissions hold for a test that runs as root: while the guard
// lives, the calling thread sets aside root's power to read and write any file
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH), so a read-only file or folder
// refuses it as it refuses any user, on the same code path. For other users
// there is nothing to set aside.

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace rq::test {

class FilePermissionsEnforced {
public:
    FilePermissionsEnforced() {
        if (::syscall(SYS_capget, &header_, saved_) != 0) {
            ADD_FAILURE() << "cannot read the thread's capabilities";
            return;
        }
        __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3];
        for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i)
            lowered[i] = saved_[i];
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            lowered[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
        lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
        if (!lowered_) ADD_FAILURE() << "cannot set aside the power to write any file";
    }
    ~FilePermissionsEnforced() {
        if (lowered_ && ::syscall(SYS_capset, &header_, saved_) != 0)
            ADD_FAILURE() << "cannot restore the thread's capabilities";
    }
    FilePermissionsEnforced(const FilePermissionsEnforced&) = delete;
    FilePermissionsEnforced& operator=(const FilePermissionsEnforced&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3]{};
    bool lowered_ = false;
};

} // namespace rq::test
