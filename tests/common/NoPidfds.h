#pragma once
// A process, and all it starts, for which pidfd_open fails with ENOSYS, as
// on a kernel before 5.3 or under a container's seccomp profile.
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>

namespace NoPidfds {

#if defined(__x86_64__)
inline constexpr unsigned kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
inline constexpr unsigned kArchitecture = AUDIT_ARCH_AARCH64;
#else
inline constexpr unsigned kArchitecture = 0;
#endif

// Puts the filter on the calling process: system calls alone, so that it
// may run between a fork and an exec (QProcess::setChildProcessModifier).
// False where the system takes no filter.
inline bool Refuse() {
  if (kArchitecture == 0) return false;
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_pidfd_open, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOSYS & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

// "" where a child of this process can be given the filter and then finds
// pidfd_open failing with ENOSYS; else why not.
inline std::string WhyUnavailable() {
  const pid_t child = ::fork();
  if (child == 0) {
    const bool refused = Refuse() && ::syscall(SYS_pidfd_open, ::getpid(), 0) < 0 && errno == ENOSYS;
    ::_exit(refused ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "this machine gives a process no seccomp filter that refuses pidfd_open (no seccomp, or another "
           "architecture than x86-64 and AArch64)";
  return "";
}

}  // namespace NoPidfds
