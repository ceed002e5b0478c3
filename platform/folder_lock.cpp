#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/atomic_file.h"

namespace platform {

bool GrantsNoLock(int lockError, int fd) {
  if (lockError == ENOLCK || lockError == EOPNOTSUPP || lockError == EINVAL) return true;
  return lockError == EBADF && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY;
}

FolderLock::FolderLock(const std::string& path, bool followLinks) {
  std::string file = path;
  if (followLinks && (error_ = FollowLinks(file)) != 0) return;
  const std::size_t slash = file.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    // A folder opens only to read, and where an exclusive lock needs a descriptor open for
    // writing (flock on an NFS client) none is ever granted: there, as where the system has
    // no locks, the file is changed unguarded rather than never; the data file's own lock
    // still keeps a second planner away.
    if (GrantsNoLock(errno, fd_)) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
    error_ = errno;
    return;
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace platform
