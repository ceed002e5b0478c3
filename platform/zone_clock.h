// The offset from UTC that a zone's clock keeps at every moment, from the rules and listed
// changes of its zone data.
#pragma once

#include <cstdint>

#include "platform/time_zone.h"
#include "runtime/datetime.h"

namespace platform {

// The local time of the transition in the given year, to the minute, on the clock before
// it; beyond the years that dates can name, in the nearest one.
runtime::DateTime TransitionTime(const ZoneTransition& rule, int year);

// Whether the rule text puts daylight time in force at a moment that the standard clock
// shows as `standardTime` and the daylight clock as `daylightTime`.  For a time as the
// clocks show it, both are that time: in a repeated hour, its first passing.
bool InDaylight(const ZoneRules& rules, runtime::DateTime standardTime,
                runtime::DateTime daylightTime);

// The offset, in seconds, that the rule text alone gives at a moment (minutes of UTC).
int RuleOffsetAt(const ZoneRules& rules, std::int64_t utcMinutes);

// The offset, in seconds, of the zone's clock at a moment from 2000 on: the listed changes
// up to the last one, the rule text after it.
int OffsetAt(const ZoneRules& rules, std::int64_t utcMinutes);

// Whether two clocks keep the same offset at every moment of the twelve years from the
// start of `fromYear`: the years the published calendars cover.
bool SameClockFrom(const ZoneRules& a, const ZoneRules& b, int fromYear);

}  // namespace platform
