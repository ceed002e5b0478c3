#include "app/activities/reader_placement.h"

#include <algorithm>

#include "app/activities/skipped_hour.h"
#include "platform/zone_clock.h"

namespace activities {
namespace {

// The offset, in minutes, of a time the clocks show.  In a repeated hour, the first.
int OffsetMinutes(const platform::ZoneRules& rules, runtime::DateTime shown) {
  if (!RulesGive(rules, shown.Year())) {
    int offset = rules.Listed.front().OffsetBefore;
    for (const platform::ZoneChange& change : rules.Listed) {
      const int later = std::max(change.OffsetBefore, change.OffsetAfter) / 60;
      if (shown.Minutes() < change.UtcMinutes + later) break;
      offset = change.OffsetAfter;
    }
    return offset / 60;
  }
  return (platform::InDaylight(rules, shown, shown) ? rules.DaylightOffset : rules.StandardOffset) /
         60;
}

}  // namespace

ReaderPlace PlaceOf(const platform::ZoneRules& rules, runtime::DateTime local) {
  const runtime::DateTime shown = local.AddMinutes(SkippedMinutes(rules, local));
  return {shown, shown.Minutes() - OffsetMinutes(rules, shown)};
}

Occurrence AsReadersPlaceIt(const platform::ZoneRules& rules, const Occurrence& occurrence) {
  const runtime::DateTime start = PlaceOf(rules, occurrence.start).shown;
  const runtime::DateTime end =
      occurrence.end.AddMinutes(start.Minutes() - occurrence.start.Minutes());
  return {start, PlaceOf(rules, end).shown};
}

}  // namespace activities
