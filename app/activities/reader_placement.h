// Where calendar readers place the planner's times.  The calendars name the zone they are
// published in, and readers place each local time by that zone's clock: a time the clocks
// skip is taken with the offset before the change, so it shows the skip later; a time they
// repeat is taken at its first passing.  The export writes its events by this model and
// the booking rule checks occurrences where it places them, so no published calendar shows
// a resource booked twice.
#pragma once

#include <cstdint>

#include "app/activities/occurrence.h"
#include "platform/time_zone.h"
#include "runtime/datetime.h"

namespace activities {

struct ReaderPlace {
  runtime::DateTime shown;  // the time the zone's clocks show
  std::int64_t utcMinutes;  // the moment, in minutes of UTC
};

ReaderPlace PlaceOf(const platform::ZoneRules& rules, runtime::DateTime local);

// An occurrence as readers place it: its start, its end moved as far as its start so that it
// keeps its length, and moved again when it then falls where the clocks skip.
Occurrence AsReadersPlaceIt(const platform::ZoneRules& rules, const Occurrence& occurrence);

}  // namespace activities
