#pragma once
// The calling thread's powers (capabilities), read and set through the system calls themselves: the
// fixtures that set some aside or raise one for a moment need no library for it.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

inline bool LirePouvoirs(__user_cap_data_struct* donnees)
{
    __user_cap_header_struct entete {_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &entete, donnees) == 0;
}

inline bool EcrirePouvoirs(__user_cap_data_struct* donnees)
{
    __user_cap_header_struct entete {_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &entete, donnees) == 0;
}
