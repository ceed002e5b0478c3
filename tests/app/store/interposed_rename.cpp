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

}  // namespace

void BeforeNextRenameOf(const std::string& from, std::function<void()> doing) {
  NextRename() = {from, std::move(doing)};
}

extern "C" int rename(const char* from, const char* to) {
  using Rename = int (*)(const char*, const char*);
  static const Rename system = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
  Pending& pending = NextRename();
  if (pending.doing && pending.from == from) std::exchange(pending.doing, nullptr)();
  return system(from, to);
}
