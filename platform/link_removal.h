// Removing a link only while it is still the one that was checked.  Another program may put
// a file or a link of its own under the name at any moment, and an unlink by name removes
// whatever stands there then.  So the entry is first renamed aside, under a name beside it
// that only this program uses, looked at there, and removed only when it is the link
// checked; anything else goes back under its name.  What remains: while the entry is aside,
// for the few system calls that look at it, the name stands empty to other programs, and one
// that takes it in that instant keeps the entry from going back (it then stays aside, told).
#pragma once

#include <functional>
#include <string>

namespace platform {

// The name under which RemoveCheckedLink sets `link` aside, in its folder.
std::string LinkAsidePath(const std::string& link);

enum class LinkRemoval {
  Removed,    // the link checked is gone
  Gone,       // nothing stood under the name
  Kept,       // something else stood there: it stands there still
  KeptAside,  // something else stood there, and another entry took the name meanwhile: it
              // stays under LinkAsidePath
  Failed,     // `error` tells why: the link stands where it stood
};

// Removes the entry under `link` when `isChecked`, given the path of the entry set aside,
// finds it the link that was checked.
LinkRemoval RemoveCheckedLink(const std::string& link,
                              const std::function<bool(const std::string& aside)>& isChecked,
                              int& error);

// What RemoveCheckedLink, killed between its steps, left under the aside name of `link`:
// the link checked (as `isChecked` finds it) is removed, anything else goes back under the
// name.  Gone when nothing stands aside.
LinkRemoval SettleLinkAside(const std::string& link,
                            const std::function<bool(const std::string& aside)>& isChecked,
                            int& error);

// Whether `path` is a link whose text is `target`.
bool IsLinkTo(const std::string& path, const std::string& target);

}  // namespace platform
