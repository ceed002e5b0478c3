/*
 * Removes a link by name only while the entry under that name is still the link checked.
 * RemoveCheckedLink renames the entry to LinkAsidePath without replacing anything and asks
 * `isChecked` about the aside path. RemoveAside then either unlinks the entry or renames it back.
 * SettleLinkAside runs that second step on an entry that an interrupted run left aside.
 */
#include "platform/link_removal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/atomic_file.h"

namespace platform {

namespace {

// Removes the entry set aside when `isChecked` finds it the link checked, else puts it back
// under its name, unless another entry took the name meanwhile.
LinkRemoval RemoveAside(const std::string& aside, const std::string& link,
                        const std::function<bool(const std::string& aside)>& isChecked,
                        int& error) {
  // A rejected entry goes back under its name; when another entry took the name meanwhile, the
  // rename fails and the entry stays aside.
  if (!isChecked(aside)) {
    return RenameWithoutReplacing(aside, link) == 0 ? LinkRemoval::Kept : LinkRemoval::KeptAside;
  }
  // ENOENT counts as removed. On any other error the link goes back, so Failed leaves it where it
  // stood.
  if (::unlink(aside.c_str()) != 0 && errno != ENOENT) {
    error = errno;
    RenameWithoutReplacing(aside, link);
    return LinkRemoval::Failed;
  }
  return LinkRemoval::Removed;
}

}  // namespace

std::string LinkAsidePath(const std::string& link) { return link + ".suppression"; }

LinkRemoval RemoveCheckedLink(const std::string& link,
                              const std::function<bool(const std::string& aside)>& isChecked,
                              int& error) {
  error = 0;
  const std::string aside = LinkAsidePath(link);
  if (const int moveError = RenameWithoutReplacing(link, aside)) {
    // ENOENT: nothing stood under the name to move aside.
    if (moveError == ENOENT) return LinkRemoval::Gone;
    error = moveError;
    return LinkRemoval::Failed;
  }
  return RemoveAside(aside, link, isChecked, error);
}

LinkRemoval SettleLinkAside(const std::string& link,
                            const std::function<bool(const std::string& aside)>& isChecked,
                            int& error) {
  error = 0;
  const std::string aside = LinkAsidePath(link);
  struct stat status;
  // Any lstat failure, not only ENOENT, reads as nothing aside.
  if (::lstat(aside.c_str(), &status) != 0) return LinkRemoval::Gone;
  return RemoveAside(aside, link, isChecked, error);
}

bool IsLinkTo(const std::string& path, const std::string& target) {
  std::error_code notALink;
  // read_symlink fails on a path that is no link, and the error then makes the result false.
  const std::filesystem::path text = std::filesystem::read_symlink(path, notALink);
  return !notALink && text.native() == target;
}

}  // namespace platform
