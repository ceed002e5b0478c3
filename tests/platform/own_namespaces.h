// Namespaces of a test process's own: a mount namespace whose mounts no other process sees,
// and a PID namespace with its own /proc.  The system grants them to root with
// CAP_SYS_ADMIN alone: a container's root and a plain user are refused, and the tests that
// need them skip.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

// Puts the calling process in namespaces of its own, `flags` among CLONE_NEWNS and
// CLONE_NEWPID: its mounts from then on are its own; with CLONE_NEWPID it goes on as the
// first process of the new namespace, with /proc showing that namespace, while the process
// it was waits for it and ends with its status.  0, else the errno of the refusal.  Only
// for a child process that a test forked.
inline int EnterOwnNamespaces(int flags) {
  if (::unshare(flags | CLONE_NEWNS) != 0) return errno;
  if ((flags & CLONE_NEWPID) != 0) {
    if (const pid_t inner = ::fork(); inner != 0) {
      int status = 0;
      if (inner < 0 || ::waitpid(inner, &status, 0) != inner) ::_exit(ECHILD);
      ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : ECHILD);
    }
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return errno;
  if ((flags & CLONE_NEWPID) != 0 && ::mount("proc", "/proc", "proc", 0, nullptr) != 0) {
    return errno;
  }
  return 0;
}

// Why the system refuses this process the namespaces of EnterOwnNamespaces(`flags`), for a
// test's skip; nothing when it grants them.  Asked in a child process, which they end with.
inline std::optional<std::string> RefusedNamespaces(int flags) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(EnterOwnNamespaces(flags));
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return "no process could be made to ask for namespaces of its own";
  }
  if (WEXITSTATUS(status) == 0) return std::nullopt;
  return std::string("the system refuses this process a ") +
         ((flags & CLONE_NEWPID) != 0 ? "mount and PID namespace" : "mount namespace") +
         " of its own (" + std::strerror(WEXITSTATUS(status)) +
         "): it needs root with CAP_SYS_ADMIN";
}
