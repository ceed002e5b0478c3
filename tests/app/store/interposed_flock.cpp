/*
 * Replaces the C library's flock for the whole test process. Each call first runs and clears any
 * one-shot hook, then applies the process-wide rule: it either refuses the lock with a chosen
 * errno or passes it to the next flock in symbol lookup order. The rule, the error and the hook
 * live in function-local statics that tests set before the call.
 */
#include "app/store/interposed_flock.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <utility>

#include "platform/data_file_lock.h"

FlockRule& InterposedFlockRule() {
  static FlockRule rule = FlockRule::System;
  return rule;
}

int& InterposedFlockError() {
  static int error = ENOLCK;
  return error;
}

std::function<void()>& BeforeNextFlock() {
  static std::function<void()> hook;
  return hook;
}

namespace {

// O_ACCMODE isolates the access mode, so O_WRONLY and O_RDWR both count as writing.
bool OpenForWriting(int fd) { return (::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDONLY; }

bool IsLockFile(int fd) {
  char name[4096];
  // readlink writes no terminating zero, so only `size` bytes are viewed; a failed readlink
  // returns -1 and reads as no lock file.
  const ssize_t size =
      ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), name, sizeof name);
  return size > 0 && std::string_view(name, static_cast<std::size_t>(size))
                         .ends_with(platform::kLockSuffix);
}

}  // namespace

extern "C" int flock(int fd, int operation) {
  using Flock = int (*)(int, int);
  // RTLD_NEXT skips this definition, so the call reaches the real flock instead of recursing.
  static const Flock system = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
  // The hook is cleared before it runs, so a flock made inside it goes through without running it
  // again.
  if (BeforeNextFlock()) std::exchange(BeforeNextFlock(), nullptr)();
  const bool exclusive = (operation & LOCK_EX) != 0;
  switch (InterposedFlockRule()) {
    case FlockRule::System:
      break;
    case FlockRule::ExclusiveNeedsWriting:
      if (exclusive && !OpenForWriting(fd)) {
        errno = EBADF;
        return -1;
      }
      break;
    case FlockRule::OnlyOnLockFiles:
      if (!IsLockFile(fd)) {
        errno = InterposedFlockError();
        return -1;
      }
      break;
    case FlockRule::NoneOnLockFiles:
      if (IsLockFile(fd)) {
        errno = InterposedFlockError();
        return -1;
      }
      break;
    case FlockRule::None:
      errno = InterposedFlockError();
      return -1;
  }
  return system(fd, operation);
}
