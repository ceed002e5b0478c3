// Windows time-zone names and the IANA names the published calendars carry.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/environment.h"
#include "platform/time_zone.h"
#include "runtime/datetime.h"

namespace settings {

struct TimeZoneMapping {
  const char* WindowsName;  // the Windows key name, as Windows spells it
  const char* IanaName;
};

// The 64 zones that calendars are published in, in the order they are searched.
std::span<const TimeZoneMapping> TimeZoneMappings();

// The name Windows gives the system's zone, as the Unicode mapping of IANA zones to Windows
// names has it; the empty text for a zone the mapping does not know.  The system's zone is
// the zone of the data whose clock the C library keeps (see platform::SystemTimeZoneName),
// over the years of the calendars published from `fromYear` on.
std::string GetWindowsTimeZoneName(const runtime::Clock& clock);
std::string GetWindowsTimeZoneName(const platform::Environment& environment,
                                   const platform::SystemZoneFiles& files, int fromYear);

// The IANA name of a Windows key name, compared trimmed and without regard to case;
// "UTC" for a name the table lacks.
std::string WindowsToIanaTimeZone(std::string_view windowsName);

// The IANA name of the zone the calendars are published in: the table's zone for the
// Windows name where it keeps the system's clock, else the system's own zone, which every
// calendar reader knows (a zone the table lacks would otherwise be published as UTC, hours
// away from the user's clock); the table's answer where the system's clock is that of no
// zone of the data.  A zone of the table, or another name of its file, keeps its name.
std::string PublishedTimeZone(std::string_view windowsName, const runtime::Clock& clock);
std::string PublishedTimeZone(std::string_view windowsName,
                              const platform::Environment& environment,
                              const platform::SystemZoneFiles& files, int fromYear);

}  // namespace settings
