// The VTIMEZONE block of a published calendar.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time_zone.h"
#include "runtime/datetime.h"

namespace settings {

// "yyyymmddThhmm00": a local time of the calendar's zone.
std::string LocalStamp(runtime::DateTime moment);

// The block's lines for the zone named `zoneName`, whose rules are `rules`: the standard
// and daylight-saving rules of the zone, or a standard rule alone for a zone without
// daylight saving.  Central European time, and a zone whose rules are unknown, get the
// block the published calendars have always carried.  The changes the zone data lists
// from `fromYear` on that the rules do not foresee (a lunar month's) follow the rules.
std::vector<std::string> TimeZoneBlock(std::string_view zoneName,
                                       const std::optional<platform::ZoneRules>& rules,
                                       int fromYear);

// The local times of the year at which the offset changes, in order: those the rules give,
// none without daylight saving, or the listed ones in the years the rules do not give.
std::vector<runtime::DateTime> OffsetChanges(const platform::ZoneRules& rules, int year);

// How far, in minutes, the offset moves at a change: the length of the hour the clocks
// skip or repeat.
int ChangeMinutes(const platform::ZoneRules& rules);

}  // namespace settings
