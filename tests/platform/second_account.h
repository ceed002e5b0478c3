// A second account for a test's files and processes: nobody's.  The system lets a process
// hand files to it and become it only as root with CAP_CHOWN, CAP_SETGID and CAP_SETUID: a
// plain user, and a container's root deprived of them, are refused, and the tests that need
// it skip.
#pragma once

#include <grp.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

inline constexpr uid_t kNobody = 65534;

// Makes the calling process nobody's, without the groups it had.  0, else the errno of the
// refusal.
inline int BecomeNobody() {
  if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
    return errno;
  }
  return 0;
}

// Why the system refuses this process a second account, for a test's skip; nothing when it
// grants it.  Asked in a child process, which hands a file to nobody and then becomes nobody.
inline std::optional<std::string> RefusedSecondAccount() {
  const pid_t child = ::fork();
  if (child == 0) {
    const int file = ::memfd_create("second-account", MFD_CLOEXEC);
    if (file < 0 || ::fchown(file, kNobody, kNobody) != 0) ::_exit(errno);
    ::_exit(BecomeNobody());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return "no process could be made to ask for a second account";
  }
  if (WEXITSTATUS(status) == 0) return std::nullopt;
  return std::string("the system refuses this process a second account (") +
         std::strerror(WEXITSTATUS(status)) +
         "): it needs root with CAP_CHOWN, CAP_SETGID and CAP_SETUID";
}
