#pragma once
// Makes file permissions bind a test that runs as root, as they bind every other user: the process gives
// up, for good, the capabilities that let root read, write and search past them. It owns the files it
// makes, so the owner's bits of their modes decide (and it may still change them back). Call it first in
// main(), before any thread starts: each thread keeps the set it was started with. A test run by another
// user needs nothing.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace KvOwnerPermissions {
inline bool bindRoot()
{
    if (::geteuid() != 0)
        return true;
    __user_cap_header_struct header {};
    header.version = _LINUX_CAPABILITY_VERSION_3;
    header.pid = 0;
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    for (const int capability : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH }) {
        const auto mask = ~static_cast<__u32>(CAP_TO_MASK(capability));
        data[CAP_TO_INDEX(capability)].effective &= mask;
        data[CAP_TO_INDEX(capability)].permitted &= mask;
        data[CAP_TO_INDEX(capability)].inheritable &= mask;
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}
} // namespace KvOwnerPermissions
