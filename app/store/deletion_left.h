// What a deletion of the data cut short leaves, as each start finds it.  A deletion through
// links notes the file and the links while it removes them, since once the first link is gone
// no start reaches the rest; a deletion under the data file's own name sets the file aside
// beside it.  A start keeps what was left as a copy, removes it, and tells the user; each
// copy so kept is told at every start until the user removes it, so that a start killed
// before its message, or one whose removal failed, leaves nothing untold.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/store/planner.h"

namespace store {

// Notes, on the disk, that a deletion removes `links`, first to last, then `file`, which
// they lead to.  0, else the errno of the failure: the deletion must not go on.
int NoteDeletionUnderWay(const Planner& planner, const std::string& file,
                         const std::vector<std::string>& links);
// Nothing the note leads to is left.
void EndDeletionUnderWay(const Planner& planner);

// Removes `links`, first to last, each only while it is still, once set aside, the link
// listed (`isListed(i, aside)`): what another program put under a link's name meanwhile stays
// and `told` names it.  0, else the errno of the failure, the links before the `failed`-th
// then removed.
int RemoveListedLinks(const std::vector<std::string>& links,
                      const std::function<bool(std::size_t i, const std::string& aside)>& isListed,
                      std::string& told, std::size_t& failed);

// What a deletion cut short left set aside under the data file's path (the data it removed,
// or a save another program made in that instant) is kept as a copy, as a file another
// program changed is, never removed untold.  Nothing when none was left, else what the user
// is told; `kept` false when it could not be kept or removed: it must then stay where it is.
std::optional<std::string> KeepDataSetAside(const Planner& planner, bool& kept);

// The same for what a deletion through links cut short left where the data file's name no
// longer leads, as its note names it: the file, under its name or set aside, each kept as a
// copy and removed with the links still leading to it, and whatever another program had put
// under a link's name put back.  The note goes once nothing is left, or when the name still
// leads to the file: the deletion then changed nothing.
std::optional<std::string> KeepDataLeftByDeletion(const Planner& planner);

// The copies that the start-ups finishing deletions kept and that still stand, but those
// that `toldAlready` names (this start told of them): what the user is told, nothing when
// none stands.
std::optional<std::string> TellDeletionCopies(const Planner& planner,
                                              const std::string& toldAlready);

}  // namespace store
