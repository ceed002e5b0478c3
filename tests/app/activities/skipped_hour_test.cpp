// A time the clocks skip, in the zone the calendars are published in, is no time at which
// anything can be booked: the save refuses it and says why.
#include <gtest/gtest.h>

#include <string>

#include "app/activities/booking.h"
#include "site_planner.h"
#include "tests/app/spring_nights.h"

namespace {

using activities::ActivityDraft;
using activities::CheckActivitySave;
using activities::SaveCheck;
using activities::SaveFocus;

runtime::DateTime At(const std::string& text) { return *runtime::DateTime::Parse(text); }

// The edges of the skipped hour: the minute before it, its first and last minutes, the
// minute after it.
const struct {
  const char* time;
  bool skipped;
} kEdges[] = {{"01:59", false}, {"02:00", true}, {"02:59", true}, {"03:00", false}};

TEST(SkippedHour, AStartOrAnEndThatNoClockShowsIsRefusedAndSaysWhy) {
  for (const SpringNight& zone : kSpringNights) {
    store::Planner planner = SitePlanner();
    planner.IanaTimeZone = zone.zone;
    for (const auto& edge : kEdges) {
      for (const int code : {0, 2}) {  // single and weekly
        const std::string day = zone.day, time = day + " " + edge.time;
        const std::string where = std::string(zone.zone) + " " + time + " code " +
                                  std::to_string(code);
        ActivityDraft draft;
        draft.project = 0;
        draft.periodicityCode = code;
        draft.resourceRows = {0};

        draft.start = At(time);
        draft.end = At(day + " 04:00");
        auto verdict = CheckActivitySave(planner, draft, kToday);
        EXPECT_EQ(verdict.Passed(), !edge.skipped) << where;
        if (edge.skipped) {
          EXPECT_EQ(verdict.check, SaveCheck::SkippedTime) << where;
          EXPECT_EQ(verdict.message, SkippedHourRefusal("début", edge.time, day)) << where;
          EXPECT_EQ(verdict.focus, SaveFocus::StartHour) << where;
        }

        draft.start = At(day + " 01:00");
        draft.end = At(time);
        verdict = CheckActivitySave(planner, draft, kToday);
        EXPECT_EQ(verdict.Passed(), !edge.skipped) << where;
        if (edge.skipped) {
          EXPECT_EQ(verdict.message, SkippedHourRefusal("fin", edge.time, day)) << where;
          EXPECT_EQ(verdict.focus, SaveFocus::EndHour) << where;
        }

        // The same hour a day later exists.
        draft.start = At(std::string(zone.dayAfter) + " " + edge.time);
        draft.end = draft.start.AddMinutes(30);
        EXPECT_TRUE(CheckActivitySave(planner, draft, kToday).Passed()) << where;
      }
    }
  }
}

// A booking held in the skipped hour (from a data file written elsewhere, or a repetition
// reaching it) is published an hour later, where it meets what the planner's times leave
// clear: the refusal says where the calendars show it, since its stored times do not meet.
TEST(SkippedHour, ARefusalByAHeldOccurrenceTheClocksMoveSaysWhereCalendarsShowIt) {
  const struct {
    int code;
    const char* firstDay;
    const char* label;
  } held[] = {{0, "28.03.2027", " en conflit :\n"}, {2, "21.03.2027", " (périodique) en conflit :\n"}};
  for (const auto& h : held) {
    store::Planner planner = SitePlanner();
    planner.IanaTimeZone = "Europe/Paris";
    const std::string first = h.firstDay;
    planner.Activities = {first + " 02:30¦" + first + " 03:30¦Tenue en fantôme¦0¦255-0" +
                          (h.code ? "-" + std::to_string(h.code) : "") + "¦0"};
    ActivityDraft draft;
    draft.project = 0;
    draft.resourceRows = {0};
    draft.start = At("28.03.2027 04:00");
    draft.end = At("28.03.2027 04:15");
    const auto verdict = CheckActivitySave(planner, draft, kToday);
    EXPECT_EQ(verdict.message,
              std::string("Grue n'est pas disponible dans cette plage horaire\n\nÉtape") +
                  h.label + "Tenue en fantôme (" + (h.code ? "débuté le " : "") + first +
                  " 02:30 - " + first +
                  " 03:30)\nAu passage à l'heure d'été, les calendriers publiés l'affichent : "
                  "28.03.2027 03:30 - 28.03.2027 04:30")
        << h.code;
    // Where the stored times meet, the message is as it always was.
    draft.start = At("28.03.2027 03:30");
    EXPECT_EQ(CheckActivitySave(planner, draft, kToday).message.find("calendriers"),
              std::string::npos)
        << h.code;
  }
}

// The other order: the draft's own occurrence is the one the clocks move onto the held
// booking, and the refusal says where the calendars show it.
TEST(SkippedHour, ARefusalByTheDraftsOwnMovedOccurrenceSaysWhereCalendarsShowIt) {
  const struct {
    int code;
    const char* firstDay;
    const char* label;
  } held[] = {{0, "28.03.2027", " en conflit :\n"},
              {2, "14.03.2027", " (périodique) en conflit :\n"}};
  for (const auto& h : held) {
    store::Planner planner = SitePlanner();
    planner.IanaTimeZone = "Europe/Paris";
    const std::string first = h.firstDay;
    planner.Activities = {first + " 03:30¦" + first + " 04:00¦Levage¦0¦255-0" +
                          (h.code ? "-" + std::to_string(h.code) : "") + "¦0"};
    ActivityDraft draft;
    draft.project = 0;
    draft.resourceRows = {0};
    draft.periodicityCode = 2;
    draft.start = At("21.03.2027 02:30");
    draft.end = At("21.03.2027 03:00");
    EXPECT_EQ(CheckActivitySave(planner, draft, kToday).message,
              std::string("Grue n'est pas disponible dans cette plage horaire\n\nÉtape") + h.label +
                  "Levage (" + (h.code ? "débuté le " : "") + first + " 03:30 - " + first +
                  " 04:00)\nAu passage à l'heure d'été, les calendriers publiés affichent cette "
                  "étape : 28.03.2027 03:30 - 28.03.2027 04:00")
        << h.code;
  }
}

// Which of the changes the zone data lists the calendars give, and so which hours the
// clocks skip, follows the day of the injected clock: Amman left daylight saving in 2022,
// so its last skipped hour counts while the calendars still begin before it.
TEST(SkippedHour, TheListedChangesThatCountFollowTheInjectedClock) {
  store::Planner planner = SitePlanner();
  planner.IanaTimeZone = "Asia/Amman";
  ActivityDraft draft;
  draft.project = 0;
  draft.resourceRows = {0};
  draft.start = At("25.02.2022 00:30");
  draft.end = At("25.02.2022 01:30");
  const runtime::FixedClock early{At("01.06.2022 12:00"), 1654084800};
  EXPECT_EQ(CheckActivitySave(planner, draft, early).check, SaveCheck::SkippedTime);
  EXPECT_TRUE(CheckActivitySave(planner, draft, kToday).Passed());
}

// An hour the clocks skipped under rules a zone has since left (New York's of 2006) is
// placed by its rules of today, as the published calendars' time-zone block places it.
TEST(SkippedHour, AnHourSkippedOnlyUnderPastRulesIsBookable) {
  store::Planner planner = SitePlanner();
  planner.IanaTimeZone = "America/New_York";
  ActivityDraft draft;
  draft.project = 0;
  draft.resourceRows = {0};
  draft.start = At("02.04.2006 02:30");
  draft.end = At("02.04.2006 03:00");
  EXPECT_TRUE(CheckActivitySave(planner, draft, kToday).Passed());
}

}  // namespace
