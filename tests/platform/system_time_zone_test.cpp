/*
 * These tests check how the system's zone is named from TZ, /etc/localtime and /etc/timezone, how
 * zone links are followed, and how rule text is parsed from a TZ string or from the end of a zone
 * file. FakeEtc gives each test a fresh folder standing for /etc, while ZoneInfo keeps pointing at
 * the system's zone data unless a test replaces it. Version-one files from version_one_zone_file.h
 * check the case where a file carries no rule text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/environment_of.h"
#include "platform/system_zone.h"
#include "platform/time_zone.h"
#include "platform/version_one_zone_file.h"
#include "platform/zone_clock.h"

namespace {

// An /etc of the test's own.
platform::SystemZoneFiles FakeEtc() {
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  // The test's name keeps each test's folder apart, and remove_all drops whatever a previous run
  // left there.
  const auto etc = std::filesystem::path(QUORVANE_BUILD_DIR "/test-work/time_zone") / test->name();
  std::filesystem::remove_all(etc);
  std::filesystem::create_directories(etc);
  return {etc, "/usr/share/zoneinfo"};
}

TEST(SystemTimeZoneName, IsTheZoneTheClockKeeps) {
  const auto files = FakeEtc();
  // TZ takes precedence; a leading colon and a full path under the zone data, posix subfolder
  // included, both come down to the bare zone name.
  EXPECT_EQ(platform::SystemTimeZoneName(EnvironmentOf({{"TZ", "Europe/Paris"}}), files, 2025),
            "Europe/Paris");
  EXPECT_EQ(platform::SystemTimeZoneName(EnvironmentOf({{"TZ", ":America/New_York"}}), files, 2025),
            "America/New_York");
  EXPECT_EQ(platform::SystemTimeZoneName(
                EnvironmentOf({{"TZ", "/usr/share/zoneinfo/posix/Asia/Tokyo"}}), files, 2025),
            "Asia/Tokyo");

  const auto none = EnvironmentOf({});
  // With no TZ and an empty /etc, the result is the empty string, meaning no zone is named.
  EXPECT_EQ(platform::SystemTimeZoneName(none, files, 2025), "");
  // Without a zone file at /etc/localtime the C library keeps UTC, whatever /etc/timezone
  // says; it names the zone of a copied one.
  std::ofstream(files.Etc / "timezone") << "Europe/Budapest\n";
  EXPECT_EQ(platform::SystemTimeZoneName(none, files, 2025), "");
  std::ofstream(files.Etc / "localtime") << "TZif";
  // A file holding only the four-byte magic is no zone file, so it still names nothing.
  EXPECT_EQ(platform::SystemTimeZoneName(none, files, 2025), "");
  std::filesystem::copy_file("/usr/share/zoneinfo/Europe/Budapest", files.Etc / "localtime",
                             std::filesystem::copy_options::overwrite_existing);
  // A copy carries no name of its own, so the name has to come from the zone data that the file
  // matches.
  EXPECT_EQ(platform::SystemTimeZoneName(none, files, 2025), "Europe/Budapest");
  // The link is what the clock keeps, whatever a stale /etc/timezone says.
  std::filesystem::remove(files.Etc / "localtime");
  std::filesystem::create_symlink("/usr/share/zoneinfo/Europe/Berlin", files.Etc / "localtime");
  EXPECT_EQ(platform::SystemTimeZoneName(none, files, 2025), "Europe/Berlin");
  // The C library keeps UTC when TZ is set empty.
  EXPECT_EQ(platform::SystemTimeZoneName(EnvironmentOf({{"TZ", ""}}), files, 2025), "UTC");
}

TEST(SystemTimeZoneName, PassesOverZoneFilesThatCannotBeRead) {
  namespace fs = std::filesystem;
  auto files = FakeEtc();
  // The zone data is moved under the test's folder so that unreadable entries can be planted in
  // it.
  files.ZoneInfo = files.Etc / "zoneinfo";
  fs::create_directories(files.ZoneInfo / "Europe");
  fs::copy_file("/usr/share/zoneinfo/Europe/Paris", files.ZoneInfo / "Europe/Paris");
  // A file whose read fails with EIO, as on a failing drive; pipes that no one writes to.
  fs::create_symlink("/proc/self/mem", files.ZoneInfo / "Europe/Brussels");
  // Opening a FIFO for reading waits for a writer, so these entries check that the search does not
  // stall on them.
  ASSERT_EQ(::mkfifo((files.ZoneInfo / "Europe/Luxembourg").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((files.ZoneInfo / "zone1970.tab").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((files.Etc / "timezone").c_str(), 0600), 0);
  // Folders a plain account may not open, met before or after the zone's own.
  for (const char* folder : {"Africa", "America", "Antarctica", "Arctic", "Atlantic", "Australia"}) {
    fs::create_directories(files.ZoneInfo / folder);
    // Asia sits among these folders alphabetically and Europe after them, so the zones sought are
    // met both before and after unreadable folders.
    fs::permissions(files.ZoneInfo / folder, fs::perms::none);
  }
  fs::create_directories(files.ZoneInfo / "Asia");
  fs::copy_file("/usr/share/zoneinfo/Asia/Tokyo", files.ZoneInfo / "Asia/Tokyo");

  const auto none = EnvironmentOf({});
  fs::copy_file(files.ZoneInfo / "Asia/Tokyo", files.Etc / "localtime");
  EXPECT_EQ(platform::SystemTimeZoneName(none, files, 2025), "Asia/Tokyo");
  fs::remove(files.Etc / "localtime");
  fs::copy_file(files.ZoneInfo / "Europe/Paris", files.Etc / "localtime");
  EXPECT_EQ(platform::SystemTimeZoneName(none, files, 2025), "Europe/Paris");
  fs::remove(files.Etc / "timezone");
  std::ofstream(files.Etc / "timezone") << "Europe/Brussels\n";
  // Brussels, named by the stale /etc/timezone, cannot be read, and the copied file still resolves
  // to Paris.
  EXPECT_EQ(platform::SystemTimeZoneName(none, files, 2025), "Europe/Paris");
  // The system's own zone cannot be read: the C library keeps UTC.
  for (const char* zone : {"Europe/Brussels", "Europe/Luxembourg"}) {
    // An empty name here differs from the "UTC" that an empty TZ gives: it means the zone could
    // not be named at all.
    EXPECT_FALSE(platform::ReadZoneRules(zone, files)) << zone;
    EXPECT_EQ(platform::SystemTimeZoneName(EnvironmentOf({{"TZ", zone}}), files, 2025), "")
        << zone;
    fs::remove(files.Etc / "localtime");
    fs::create_symlink(files.ZoneInfo / zone, files.Etc / "localtime");
    EXPECT_EQ(platform::SystemTimeZoneName(none, files, 2025), "") << zone;
  }
  // Permissions are restored so that the remove_all of a later FakeEtc can delete these folders.
  for (const char* folder : {"Africa", "America", "Antarctica", "Arctic", "Atlantic", "Australia"})
    fs::permissions(files.ZoneInfo / folder, fs::perms::owner_all);
}

TEST(LinkedZoneName, FollowsLinksOfTheZoneData) {
  // A link name resolves to its target, while a path climbing out of the zone data and an unknown
  // zone both give an empty name.
  EXPECT_EQ(platform::LinkedZoneName("America/Montreal"), "America/Toronto");
  EXPECT_EQ(platform::LinkedZoneName("Europe/Paris"), "Europe/Paris");
  EXPECT_EQ(platform::LinkedZoneName("../zoneinfo/Europe/Paris"), "");
  EXPECT_EQ(platform::LinkedZoneName("Mars/Olympus"), "");
}

TEST(SameZone, FollowsLinksOfTheZoneData) {
  EXPECT_TRUE(platform::SameZone("Europe/Paris", "Europe/Paris"));
  EXPECT_TRUE(platform::SameZone("America/Godthab", "America/Nuuk"));
  EXPECT_FALSE(platform::SameZone("Europe/Paris", "Europe/Berlin"));
  EXPECT_FALSE(platform::SameZone("Europe/Paris", "../zoneinfo/Europe/Paris"));
  EXPECT_FALSE(platform::SameZone("Mars/Olympus", "Mars/Olympus_Mons"));
}

TEST(ParseZoneRules, ReadsNamesOffsetsAndTransitions) {
  // Offsets come out as seconds east of UTC, the opposite sign of the text: "-1" gives 3600, and
  // the daylight zone without its own offset is one hour more, 7200. A rule without "/time"
  // changes at 02:00, hence 7200 seconds.
  const auto paris = platform::ParseZoneRules("CET-1CEST,M3.5.0,M10.5.0/3");
  ASSERT_TRUE(paris);
  EXPECT_EQ(paris->StandardName, "CET");
  EXPECT_EQ(paris->StandardOffset, 3600);
  EXPECT_TRUE(paris->HasDaylight);
  EXPECT_EQ(paris->DaylightName, "CEST");
  EXPECT_EQ(paris->DaylightOffset, 7200);
  EXPECT_EQ(paris->DaylightStart.Month, 3);
  EXPECT_EQ(paris->DaylightStart.Week, 5);
  EXPECT_EQ(paris->DaylightStart.Weekday, 0);
  EXPECT_EQ(paris->DaylightStart.Seconds, 7200);
  EXPECT_EQ(paris->DaylightEnd.Month, 10);
  EXPECT_EQ(paris->DaylightEnd.Seconds, 3 * 3600);

  // Names in angle brackets may hold signs; "2" gives -7200, daylight defaults to -7200 + 3600 =
  // -3600, and "/-1" gives a negative time of -3600.
  const auto nuuk = platform::ParseZoneRules("<-02>2<-01>,M3.5.0/-1,M10.5.0/0");
  ASSERT_TRUE(nuuk);
  EXPECT_EQ(nuuk->StandardName, "-02");
  EXPECT_EQ(nuuk->StandardOffset, -7200);
  EXPECT_EQ(nuuk->DaylightOffset, -3600);
  EXPECT_EQ(nuuk->DaylightStart.Seconds, -3600);

  // Minutes are read too: "-5:45" gives 5 × 3600 + 45 × 60 = 20700.
  const auto kathmandu = platform::ParseZoneRules("<+0545>-5:45");
  ASSERT_TRUE(kathmandu);
  EXPECT_FALSE(kathmandu->HasDaylight);
  EXPECT_EQ(kathmandu->StandardOffset, 5 * 3600 + 45 * 60);

  // Transition hours beyond 24 are accepted: "/26" gives 93600 seconds.
  EXPECT_EQ(platform::ParseZoneRules("IST-2IDT,M3.4.4/26,M10.5.0")->DaylightStart.Seconds,
            26 * 3600);
  // Julian-day rules, a daylight name without rules, and an empty string are all refused.
  EXPECT_FALSE(platform::ParseZoneRules("EST5EDT,J60,J300"));
  EXPECT_FALSE(platform::ParseZoneRules("EST5EDT"));
  EXPECT_FALSE(platform::ParseZoneRules(""));
}

TEST(ReadZoneRules, TakesTheRuleLineAtTheEndOfTheZoneFile) {
  // Text is the rule line that ends the zone file; a folder name and a path that escapes the zone
  // data are refused.
  const auto paris = platform::ReadZoneRules("Europe/Paris");
  ASSERT_TRUE(paris);
  EXPECT_EQ(paris->Text, "CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(platform::ReadZoneRules("UTC")->Text, "UTC0");
  EXPECT_FALSE(platform::ReadZoneRules("Mars/Olympus"));
  EXPECT_FALSE(platform::ReadZoneRules("Europe"));
  EXPECT_FALSE(platform::ReadZoneRules("../../../etc/passwd"));
}

TEST(ZoneRulesOfFile, TakesTheRuleTextAsTheCLibraryDoes) {
  const std::string paris = platform::ZoneFileBytes("/usr/share/zoneinfo/Europe/Paris");
  const std::string text = "CET-1CEST,M3.5.0,M10.5.0/3";
  // Bytes after the newline that closes the rule line are ignored.
  EXPECT_EQ(platform::ZoneRulesOfFile(paris + "GARBAGE\n")->Text, text);
  // A file padded far beyond any zone file's size is read as far as it is needed.
  const auto padded = FakeEtc().Etc / "padded";
  // 2 << 20 is 2097152 bytes of NUL padding after the real data.
  std::ofstream(padded, std::ios::binary) << paris << std::string(2 << 20, '\0');
  EXPECT_EQ(platform::ZoneRulesOfFile(platform::ZoneFileBytes(padded))->Text, text);
  // The search starts before the final newline, so it finds the newline that opens the rule line;
  // cutting there drops the rule text and the file is refused.
  EXPECT_FALSE(platform::ZoneRulesOfFile(paris.substr(0, paris.rfind('\n', paris.size() - 2))));
  // The 32-bit data before the 64-bit data is passed over unread: left empty, it changes nothing.
  const std::size_t data32 = VersionOneZoneFile("/usr/share/zoneinfo/Europe/Paris").size();
  // The first 20 bytes of the header are followed by 24 zeros that replace its six counts, so the
  // first part declares no data.
  const auto emptied = platform::ZoneRulesOfFile(paris.substr(0, 20) + std::string(24, '\0') +
                                                 paris.substr(data32));
  ASSERT_TRUE(emptied);
  EXPECT_EQ(emptied->Text, text);
  EXPECT_EQ(emptied->Listed.size(), platform::ZoneRulesOfFile(paris)->Listed.size());
}

// A file of version 1 lists its changes up to 2037; the time after the last one holds.
TEST(ZoneRulesOfFile, KeepsTheClockOfAVersionOneFile) {
  constexpr std::int64_t kJuly2030 = 31818240, kJanuary2030 = 31557600, kJuly2040 = 37078560;
  const std::string paris = VersionOneZoneFile("/usr/share/zoneinfo/Europe/Paris");
  const auto rules = platform::ZoneRulesOfFile(paris);
  ASSERT_TRUE(rules);
  // A version-one file has no rule text, so each offset comes from its listed changes, and after
  // the last one that offset holds, which is why the July2040 value gets the standard 3600.
  EXPECT_EQ(platform::OffsetAt(*rules, kJuly2030), 7200);
  EXPECT_EQ(platform::OffsetAt(*rules, kJanuary2030), 3600);
  EXPECT_EQ(platform::OffsetAt(*rules, kJuly2040), 3600);
  // The rules read from the version-one file are judged the same clock as the full file's rules.
  EXPECT_TRUE(platform::SameClockFrom(*rules, *platform::ReadZoneRules("Europe/Paris"), 2025));
  // No change since 1951.
  const auto tokyo =
      platform::ZoneRulesOfFile(VersionOneZoneFile("/usr/share/zoneinfo/Asia/Tokyo"));
  ASSERT_TRUE(tokyo);
  EXPECT_EQ(platform::OffsetAt(*tokyo, kJuly2030), 9 * 3600);
  // Dropping the final byte leaves the data short of what the header declares, and the file is
  // refused.
  EXPECT_FALSE(platform::ZoneRulesOfFile(paris.substr(0, paris.size() - 1)));
}

}  // namespace
