// The zone the C library's clock keeps for this process, read as the C library reads it and
// named by the zone of the time-zone data that keeps the same clock.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/environment.h"
#include "platform/time_zone.h"

namespace platform {

// The name of the zone of the time-zone data whose clock is the one the C library keeps:
// the zone file of TZ (a name, ":name", a path, ":path"), else the file /etc/localtime
// leads to, through every link; the zone that keeps the rules of a TZ such as "WAT-1".  The
// file is named by the names the set-up gives it (TZ's, those of the links on the way,
// /etc/timezone's for /etc/localtime) where their zone files are the same, else by a zone
// whose file it is, else by one that keeps its clock from `fromYear` on for twelve years;
// `preferred` names come first, then the main zones of the data.  "UTC" for a TZ set empty
// or to ":"; the empty text where the C library finds no zone (it then keeps UTC) or no zone
// of the data keeps its clock.
std::string SystemTimeZoneName(const Environment& environment, const SystemZoneFiles& files,
                               int fromYear, std::span<const std::string_view> preferred = {});

}  // namespace platform
