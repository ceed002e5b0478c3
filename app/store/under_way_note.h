// An operation that a kill may cut short where no start would look (a file beside a backup
// in a folder of the user's choosing, a data file whose links are gone) names what it may
// leave in a note in the data folder: written to the disk before the first step that can
// leave it, removed once nothing is left, and read by the next start, which removes, or
// keeps and tells, what the note names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/store/planner.h"

namespace store {

// The path of the note `name`, in the data folder.
std::string UnderWayNotePath(const Planner& planner, const char* name);

// Notes `what` under `name`, on the disk when this returns.  0, else the errno of the
// failure: the operation must not go on, as nothing would lead to what a kill left of it.
int NoteUnderWay(const Planner& planner, const char* name, std::string_view what);

// Nothing is left of the operation noted: the note goes.
void EndUnderWay(const Planner& planner, const char* name);

// What the note `name` holds, once what a write of it cut short is removed; nothing when
// there is no note (or none that reads).
std::optional<std::string> ReadUnderWay(const Planner& planner, const char* name);

}  // namespace store
