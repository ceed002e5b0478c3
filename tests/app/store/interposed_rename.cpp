/*
 * Interposes rename and renameat2 so that a test can run one action just before the process
 * renames a given path. BeforeNextRenameOf overwrites the pending path and action in a static.
 * Each rename compares its source path as a string and, on a match, clears the action before
 * running it. Renames made inside the action therefore pass straight through, and the action may
 * arm the next one.
 */
#include "app/store/interposed_rename.h"

#include <dlfcn.h>

#include <utility>

namespace {

struct Pending {
  std::string from;
  std::function<void()> doing;
};

Pending& NextRename() {
  static Pending pending;
  return pending;
}

void RunPendingBefore(const char* from) {
  Pending& pending = NextRename();
  if (pending.doing && pending.from == from) std::exchange(pending.doing, nullptr)();
}

}  // namespace

void BeforeNextRenameOf(const std::string& from, std::function<void()> doing) {
  NextRename() = {from, std::move(doing)};
}

extern "C" int rename(const char* from, const char* to) {
  using Rename = int (*)(const char*, const char*);
  static const Rename system = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
  RunPendingBefore(from);
  return system(from, to);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned int flags) {
  using Renameat2 = int (*)(int, const char*, int, const char*, unsigned int);
  static const Renameat2 system = reinterpret_cast<Renameat2>(::dlsym(RTLD_NEXT, "renameat2"));
  // `from` is compared as passed, ignoring `fromFolder`, so a relative path matches only if it was
  // armed in that same form.
  RunPendingBefore(from);
  return system(fromFolder, from, toFolder, to, flags);
}
