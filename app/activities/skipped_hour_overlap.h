// Bookings where the clocks skip an hour.  A repetition keeps its time of day, so once a
// year one of its occurrences may start or end in the hour the clocks skip: calendar
// readers show it where the time exists, moved forward by the skip, and there it may meet
// an activity that the planner's times leave clear.
#pragma once

#include <optional>

#include "app/activities/occurrence.h"
#include "platform/time_zone.h"

namespace activities {

// Two occurrences that meet as readers place them.
struct ReaderMeeting {
  Occurrence a, b;  // of `a` and of `b`, where readers place them
  bool aMoved;      // whether it is a's that starts or ends in a skipped hour, else b's
};

// Occurrences of `a` and of `b`, from their current ones on, that meet as readers place
// them, where one of the two starts or ends in a skipped hour; nothing when none do.
// The other pairs are the planner's times as readers show them: PeriodicOverlaps and Meets
// judge those.
std::optional<ReaderMeeting> MeetWhereClocksSkip(const OccurrenceWalk& a, const OccurrenceWalk& b,
                                                 const platform::ZoneRules& rules);

}  // namespace activities
