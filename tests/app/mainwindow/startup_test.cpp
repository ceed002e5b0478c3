// The program's start-up ends with the main window shown: on a fresh data folder and on a
// data file with projects, resources and activities.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/mainwindow/startup_services.h"
#include "app/mainwindow/system_zone.h"
#include "app/settings/calendar_test_support.h"
#include "app/settings/frmTerminologie.h"
#include "app/settings/test_publishing.h"
#include "app/settings/unsent_calendars.h"
#include "app/store/codec.h"
#include "app/store/data_file.h"
#include "app/store/params.h"
#include "app/store/records.h"
#include "forms/testing.h"
#include "forms/user_driver.h"
#include "platform/ftp_test_server.h"
#include "platform/http_test_server.h"
#include "platform/killed_at_system_call.h"
#include "platform/scratch_folder.h"

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class ProgramStartupTest : public ::testing::Test {
 protected:
  ProgramStartupTest() { ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1); }
  ~ProgramStartupTest() override { ::unsetenv("XDG_DATA_HOME"); }

  std::string DataFile() const { return home / "Quorvane/data"; }

  // Writes the tables and terms through the store, as an earlier run would have.
  void WriteEarlierRun() {
    std::filesystem::create_directories(home / "Quorvane");
    store::Planner earlier;
    earlier.DataFile = DataFile();
    store::AddResource(earlier, "Ann");
    store::AddResource(earlier, "Bob");
    store::AddCategory(earlier, "Nord\u00A6255-0");
    store::AddCategory(earlier, "Sud\u00A665535-1");
    store::AddActivity(earlier,
                       "05.03.2026 09:00\u00A605.03.2026 10:30\u00A6Pose\u00A60\u00A6255-0\u00A61");
    store::AddActivity(earlier, "06.03.2026 08:00\u00A606.03.2026 09:00\u00A6Visite\u00A61"
                                "\u00A665535-1-1\u00A60\u00A61");
    earlier.ProjectTerms[0] = "Chantiers";
    earlier.ActivityTerms[0] = "Étapes";
    earlier.ResourceTerms[0] = "Ressources";
    store::SaveParams(earlier);
  }

  bool Start() { return store::Main(planner, startup); }

  // The user's doing in the settings dialog the next time it is shown.
  void InSettingsDialog(std::function<void(settings::frmTerminologie&)> doing) {
    world.eventLoop.modalScripts.push_back([doing](forms::Form& form) {
      doing(static_cast<settings::frmTerminologie&>(form));
    });
  }

  // Whether a child process was killed as it entered its `call`-th system call after `ready`:
  // it starts the planner, opens the settings dialog on its data options, gets `ready` there,
  // then has `act` done.
  using DataOptionsStep =
      std::function<void(settings::frmTerminologie&, forms::testing::TestServices&)>;
  static bool KilledInDataOptions(int call, const DataOptionsStep& ready,
                                  const DataOptionsStep& act) {
    return KilledAtSystemCall(call, [&](const std::function<void()>& countFromHere) {
      store::Planner running;
      forms::testing::TestServices services;
      mainwindow::MainWindowStartup started{running, services.services()};
      if (!store::Main(running, started)) return;
      settings::frmTerminologie w(running, services.services());
      w.EndProgram = [] { ::_exit(0); };
      w.Show();
      forms::testing::UserDriver().Click(w.lblDatas);
      ready(w, services);
      countFromHere();
      act(w, services);
    });
  }

  // Whether the data's deletion, confirmed after `before` (when given), was killed as it
  // entered its `call`-th system call.
  static bool KilledInDeletion(int call, const std::function<void()>& before = {}) {
    return KilledInDataOptions(
        call,
        [&](settings::frmTerminologie&, forms::testing::TestServices& services) {
          if (before) before();
          services.dialogs.msgBoxAnswers.push_back(forms::kYes);
        },
        [](settings::frmTerminologie& w, forms::testing::TestServices&) {
          forms::testing::UserDriver().Click(w.cmdKill);
        });
  }

  // A data folder anew, and `bytes` in `file`, which the data file's name leads to through
  // `links` (each to the next, absolute or relative; "data" is the data file's name, the
  // others lie in `synced`, emptied first).  The chain, the file last.
  std::vector<std::filesystem::path> LayData(const ScratchFolder& synced,
                                             const std::vector<std::string>& links,
                                             bool relative, const std::string& file,
                                             const std::string& bytes) {
    std::filesystem::remove_all(home / "Quorvane");
    std::filesystem::create_directories(home / "Quorvane");
    std::filesystem::remove_all(synced.Path());
    std::filesystem::create_directories(synced.Path());
    WriteTextFile(file, bytes);
    std::vector<std::filesystem::path> chain;
    for (const std::string& link : links) {
      chain.push_back(link == "data" ? DataFile() : synced / link);
    }
    chain.push_back(file);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
      std::filesystem::create_symlink(
          relative ? std::filesystem::relative(chain[i + 1], chain[i].parent_path())
                   : chain[i + 1],
          chain[i]);
    }
    return chain;
  }

  // The start that follows.
  struct Restart {
    store::Planner planner;
    forms::testing::TestServices services;
    mainwindow::MainWindowStartup startup{planner, services.services()};
    bool started = store::Main(planner, startup);
  };

  ScratchFolder home;
  store::Planner planner;
  forms::testing::TestServices world;
  mainwindow::MainWindowStartup startup{planner, world.services()};
};

TEST_F(ProgramStartupTest, FreshFolderOpensTheWindowWithTheDefaultTerms) {
  // The first run's dialog is left with only a projects term chosen.
  InSettingsDialog([](settings::frmTerminologie& d) {
    forms::testing::UserDriver().Choose(d.cmbProj, "Projets");
  });
  ASSERT_TRUE(Start());

  EXPECT_TRUE(std::filesystem::is_directory(home / "Quorvane"));
  mainwindow::frmMain* w = startup.MainWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Visible());
  EXPECT_EQ(w->lblAffiche[6].Caption(), "Projets");
  EXPECT_EQ(w->lblAffiche[4].Caption(), "Ajouter une activité");
  EXPECT_EQ(w->lblAffiche[5].Caption(), "Ressources Personnes");
  EXPECT_EQ(w->MSFlexGrid1.Rows(), 1);
  EXPECT_EQ(w->lblCategories.Count(), 1);
  EXPECT_TRUE(world.dialogs.shown.empty());
  // The defaults stay in memory: nothing is written.
  EXPECT_FALSE(std::filesystem::exists(DataFile()));
}

TEST_F(ProgramStartupTest, FirstRunShowsTheSettingsDialogWhichStoresItsDefaults) {
  ASSERT_TRUE(Start());

  EXPECT_THAT(world.eventLoop.modalForms, ElementsAre("frmTerminologie"));
  ASSERT_EQ(world.dialogs.shown.size(), 1u);
  EXPECT_THAT(world.dialogs.shown[0].prompt, HasSubstr("appelations par défaut"));
  EXPECT_EQ(store::ReadIni("PARAM", "Act", DataFile()), "Tâches");
  mainwindow::frmMain& w = *startup.MainWindow();
  EXPECT_EQ(w.lblAffiche[4].Caption(), "Ajouter une tâche");
}

TEST_F(ProgramStartupTest, SideMenuSettingsRewriteTheCaptions) {
  WriteEarlierRun();
  ASSERT_TRUE(Start());
  InSettingsDialog([](settings::frmTerminologie& d) {
    forms::testing::UserDriver user;
    user.Choose(d.cmbType, "Cabinet médical");
    user.Click(d.cmdOk);
  });

  mainwindow::frmMain& w = *startup.MainWindow();
  forms::testing::UserDriver().Click(w.lblAffiche[8]);

  EXPECT_EQ(world.eventLoop.modalForms.back(), "frmTerminologie");
  EXPECT_EQ(w.lblAffiche[6].Caption(), "Patients");
  EXPECT_EQ(store::ReadIni("PARAM", "Projet", DataFile()), "Patients");
}

TEST_F(ProgramStartupTest, DataFileWithRecordsFillsTheWindow) {
  WriteEarlierRun();
  ASSERT_TRUE(Start());
  EXPECT_TRUE(world.eventLoop.modalForms.empty());

  mainwindow::frmMain& w = *startup.MainWindow();
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.lblAffiche[6].Caption(), "Chantiers");
  EXPECT_EQ(w.lblAffiche[4].Caption(), "Ajouter une étape");
  EXPECT_EQ(w.lblCategories[2].Caption(), "Sud");
  ASSERT_EQ(w.MSFlexGrid1.Rows(), 3);
  EXPECT_EQ(w.MSFlexGrid1.TextMatrix(1, 3), "Nord");
  EXPECT_EQ(w.MSFlexGrid1.TextMatrix(1, 5), "Bob");
  EXPECT_EQ(w.MSFlexGrid1.TextMatrix(2, 16), "journalier");
  EXPECT_EQ(w.lblPlage.ToolTipText(), planner.WindowsTimeZone);
  EXPECT_FALSE(planner.IanaTimeZone.empty());
}

// On Réunion, whose Windows name the zone table lacks, the hour range's tip names the zone
// as Windows does and the calendars are published in the island's own zone, not in UTC.
TEST_F(ProgramStartupTest, TheZoneIsNamedAsWindowsNamesItAndPublishedAsTheClockKeepsIt) {
  const SystemZone reunion("Indian/Reunion");
  WriteEarlierRun();
  ASSERT_TRUE(Start());
  EXPECT_EQ(startup.MainWindow()->lblPlage.ToolTipText(), "Mauritius Standard Time");
  EXPECT_EQ(planner.IanaTimeZone, "Indian/Reunion");
}

TEST_F(ProgramStartupTest, TheWindowIsShownFirstAndTheVersionCheckOffersWhileItLives) {
  WriteEarlierRun();
  HttpTestServer versions(200, "AutoVersion9.99");
  mainwindow::MainWindowStartup checking(planner, world.services(), [&](mainwindow::frmMain& w) {
    w.VersionUrl = versions.Url("/version");
    w.InstallerUrl = "https://127.0.0.1:9/download/Quorvane.exe";
  });
  ASSERT_TRUE(store::Main(planner, checking));

  mainwindow::frmMain& w = *checking.MainWindow();
  EXPECT_TRUE(w.Visible());
  EXPECT_TRUE(w.Inet1.StillExecuting());
  EXPECT_TRUE(world.dialogs.shown.empty());

  world.dialogs.msgBoxAnswers.push_back(forms::kNo);
  while (w.Inet1.StillExecuting()) world.eventLoop.DoEvents();
  ASSERT_EQ(world.dialogs.shown.size(), 1u);
  EXPECT_THAT(world.dialogs.shown[0].prompt, HasSubstr("Une nouvelle version de Quorvane"));
  EXPECT_TRUE(world.eventLoop.repeated.empty());
}

TEST_F(ProgramStartupTest, MalformedRecordsDoNotStopTheStartUp) {
  WriteEarlierRun();
  store::Planner earlier;
  earlier.DataFile = DataFile();
  store::LoadActivities(earlier);
  store::LoadCategories(earlier);
  store::AddActivity(earlier, "n'importe quoi");
  store::AddActivity(earlier, "\u00A6\u00A6\u00A6\u00A6\u00A6\u00A6\u00A6\u00A6\u00A6\u00A6"
                              "\u00A6\u00A6\u00A6\u00A6\u00A6\u00A6\u00A6\u00A6\u00A6");
  store::AddCategory(earlier, "Ouest\u00A6rouge");

  ASSERT_TRUE(Start());
  mainwindow::frmMain& w = *startup.MainWindow();
  EXPECT_TRUE(w.Visible());
  // Neither record is an activity the views could show: neither gets a table row.
  EXPECT_EQ(w.MSFlexGrid1.Rows(), 3);
  EXPECT_EQ(w.lblCategories[3].Caption(), "Ouest");
}

TEST_F(ProgramStartupTest, DataFolderThatCannotBeMadeIsReportedInAMessageBox) {
  WriteTextFile(home / "Quorvane", "not a folder");

  EXPECT_FALSE(Start());

  EXPECT_EQ(startup.MainWindow(), nullptr);
  ASSERT_EQ(world.dialogs.shown.size(), 1u);
  EXPECT_THAT(world.dialogs.shown[0].prompt, HasSubstr(home / "Quorvane"));
  EXPECT_EQ(world.dialogs.shown[0].buttons & forms::kIconMask, forms::kCritical);
}

TEST_F(ProgramStartupTest, AFailedWriteIsShownInAMessageBox) {
  ASSERT_TRUE(Start());
  world.dialogs.shown.clear();
  std::filesystem::remove_all(home / "Quorvane");

  store::AddResource(planner, "Ann");

  ASSERT_EQ(world.dialogs.shown.size(), 1u);
  EXPECT_EQ(world.dialogs.shown[0].buttons & forms::kIconMask, forms::kExclamation);
}

// With the server stopped a save promises to send its calendar with the next publication;
// the program is closed and started again before it, and the promise still holds.
TEST_F(ProgramStartupTest, ACalendarLeftUnsentIsSentAfterARestart) {
  WriteEarlierRun();
  store::WriteIni(planner, "PARAM", "Synchro", "https://www.example/42", DataFile());
  FtpTestServer server(home / "server", kTestFtpUser, kTestFtpPassword);
  const auto calendars = server.Root() / "sites/cal.example/cal_users";
  std::filesystem::create_directories(calendars);
  const RefusedPort refused;
  settings::Publishing publishing = TestPublishing(refused.Port(), home / "temp");
  const auto saveIn = [&](store::Planner& run, mainwindow::MainWindowStartup& started,
                          forms::testing::TestServices& services, int project) {
    ASSERT_TRUE(store::Main(run, started));
    mainwindow::frmMain& w = *started.MainWindow();
    w.PublishCalendars = [&](const std::vector<int>& projects) {
      return settings::PublishCalendars(run, projects, services.clock, publishing);
    };
    forms::testing::UserDriver user;
    w.OpenNewActivity("10.03.2026", 9, 0);
    user.Type(w.txtActivite, project == 0 ? "Livraison" : "Retour");
    user.Choose(w.cmbcategorie, project);
    user.Click(w.cmdValideActivite);
  };
  {
    store::Planner first;
    forms::testing::TestServices services;
    mainwindow::MainWindowStartup started{first, services.services()};
    saveIn(first, started, services, 0);
    ASSERT_EQ(services.dialogs.shown.size(), 1u);
    EXPECT_THAT(services.dialogs.shown[0].prompt, HasSubstr("Il sera envoyé de nouveau"));
  }
  EXPECT_EQ(std::filesystem::status(home / "Quorvane/calendriers.en-attente").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  publishing.Account.Port = server.Port();
  saveIn(planner, startup, world, 1);
  EXPECT_TRUE(world.dialogs.shown.empty());
  EXPECT_THAT(FileBytes(calendars / (planner.UserId + "-0.ics")), HasSubstr("Livraison"));
  EXPECT_THAT(FileBytes(calendars / (planner.UserId + "-1.ics")), HasSubstr("Retour"));
  EXPECT_FALSE(std::filesystem::exists(home / "Quorvane/calendriers.en-attente"));
}

// A restore killed as it enters any of its system calls, then a restart: the user meets the
// old data with its calendars still to send, or the restored data without them, never the
// one with the other's list, and is told nothing.
TEST_F(ProgramStartupTest, ARestoreKilledAtAnyStepLeavesEachDataItsOwnCalendarsToSend) {
  ScratchFolder backups;
  store::Planner backup;
  backup.DataFile = backups / "20240503.back";
  backup.ProjectTerms[0] = "Salles";
  store::SaveParams(backup);
  WriteEarlierRun();
  const std::string earlier = ReadTextFile(DataFile());
  std::set<std::string> met;
  for (int call = 1;; ++call) {
    SCOPED_TRACE(call);
    std::filesystem::remove_all(home / "Quorvane");
    std::filesystem::create_directories(home / "Quorvane");
    WriteTextFile(DataFile(), earlier);
    WriteTextFile(home / "Quorvane/calendriers.en-attente", "0\n1\n");
    const bool killed = KilledInDataOptions(
        call,
        [&](settings::frmTerminologie& w, forms::testing::TestServices&) {
          forms::testing::UserDriver user;
          user.Click(w.cmdRestaure);
          w.Dir1.SetPath(backups.Path());
          user.Choose(w.File1, "20240503.back");
        },
        [](settings::frmTerminologie& w, forms::testing::TestServices&) {
          forms::testing::UserDriver().Click(w.cmdFile);
        });
    const Restart next;
    ASSERT_TRUE(next.started);
    const store::Planner& restarted = next.planner;
    const bool restored = restarted.ProjectTerms[0] == "Salles";
    const std::set<int> unsent = restored ? std::set<int>{} : std::set<int>{0, 1};
    if (!restored) {
      EXPECT_EQ(restarted.ProjectTerms[0], "Chantiers");
    }
    EXPECT_EQ(restarted.UnsentCalendars, unsent);
    EXPECT_TRUE(next.services.dialogs.shown.empty());
    met.insert(restarted.ProjectTerms[0]);
    if (!killed) break;
  }
  EXPECT_EQ(met, (std::set<std::string>{"Chantiers", "Salles"}));
}

// A backup killed as it enters any of its system calls, then a restart: the data are as they
// were, and the backup is whole or absent, nothing of it left beside it.
TEST_F(ProgramStartupTest, ABackupKilledAtAnyStepLeavesTheDataAndAWholeBackupOrNone) {
  ScratchFolder backups;
  WriteEarlierRun();
  const std::string earlier = ReadTextFile(DataFile());
  std::set<std::size_t> met;
  for (int call = 1;; ++call) {
    SCOPED_TRACE(call);
    std::filesystem::remove_all(backups.Path());
    std::filesystem::create_directories(backups.Path());
    const bool killed = KilledInDataOptions(
        call,
        [&](settings::frmTerminologie& w, forms::testing::TestServices&) {
          forms::testing::UserDriver().Click(w.cmdSave);
          w.Dir1.SetPath(backups.Path());
        },
        [](settings::frmTerminologie& w, forms::testing::TestServices&) {
          forms::testing::UserDriver().Click(w.cmdFile);
        });
    const Restart next;
    ASSERT_TRUE(next.started);
    EXPECT_TRUE(next.services.dialogs.shown.empty());
    EXPECT_EQ(ReadTextFile(DataFile()), earlier);
    std::size_t backupsLeft = 0;
    for (const auto& entry : std::filesystem::directory_iterator(backups.Path())) {
      EXPECT_EQ(entry.path().extension(), ".back");
      EXPECT_EQ(ReadTextFile(entry.path()), earlier);
      ++backupsLeft;
    }
    EXPECT_LE(backupsLeft, 1u);
    met.insert(backupsLeft);
    if (!killed) break;
  }
  EXPECT_EQ(met, (std::set<std::size_t>{0, 1}));
}

// The data kept through a link in another folder, a deletion killed as it enters any of its
// system calls, then a restart: the user meets the data with their calendars still to send,
// or a first run without them, never a link leading nowhere.
TEST_F(ProgramStartupTest, ADeletionKilledAtAnyStepLeavesTheDataWithTheirCalendarsOrNone) {
  ScratchFolder synced;
  WriteEarlierRun();
  const std::string earlier = ReadTextFile(DataFile());
  std::set<std::string> met;
  for (int call = 1;; ++call) {
    SCOPED_TRACE(call);
    std::filesystem::remove_all(home / "Quorvane");
    std::filesystem::create_directories(home / "Quorvane");
    std::filesystem::remove_all(synced.Path());
    std::filesystem::create_directories(synced.Path());
    WriteTextFile(synced / "data", earlier);
    std::filesystem::create_symlink(synced / "data", DataFile());
    WriteTextFile(home / "Quorvane/calendriers.en-attente", "0\n1\n");
    const bool killed = KilledInDataOptions(
        call,
        [](settings::frmTerminologie&, forms::testing::TestServices& services) {
          services.dialogs.msgBoxAnswers.push_back(forms::kYes);
        },
        [](settings::frmTerminologie& w, forms::testing::TestServices&) {
          forms::testing::UserDriver().Click(w.cmdKill);
        });
    const Restart next;
    ASSERT_TRUE(next.started);
    const store::Planner& restarted = next.planner;
    const forms::testing::TestServices& services = next.services;
    const bool deleted = !services.eventLoop.modalForms.empty();
    if (deleted) {
      EXPECT_THAT(services.eventLoop.modalForms, ElementsAre("frmTerminologie"));
      EXPECT_TRUE(restarted.Activities.empty());
      EXPECT_TRUE(restarted.UnsentCalendars.empty());
    } else {
      EXPECT_EQ(restarted.ProjectTerms[0], "Chantiers");
      EXPECT_EQ(restarted.UnsentCalendars, (std::set<int>{0, 1}));
      EXPECT_TRUE(services.dialogs.shown.empty());
    }
    met.insert(deleted ? "supprimées" : restarted.ProjectTerms[0]);
    if (!killed) break;
  }
  EXPECT_EQ(met, (std::set<std::string>{"Chantiers", "supprimées"}));
}

// The data reached through two links, a restore (of a sound backup, then of one the next
// start would refuse) or a deletion killed as it enters any of its system calls, then a
// restart: it opens the old data, the restored ones or a first run, and no link of the chain
// leads nowhere.
TEST_F(ProgramStartupTest, DataOptionsThroughTwoLinksKilledAtAnyStepLeaveWhatAStartOpens) {
  ScratchFolder backups;
  ScratchFolder synced;
  store::Planner backup;
  backup.DataFile = backups / "20240503.back";
  backup.ProjectTerms[0] = "Salles";
  store::SaveParams(backup);
  const std::string sound = ReadTextFile(backup.DataFile);
  std::string tooDamaged = sound;
  for (int n = 1; n <= 70000; ++n) {
    tooDamaged += "[" + store::EncodeIniText("ACTIVITE" + std::to_string(n)) + "]\n";
  }
  WriteEarlierRun();
  const std::string earlier = ReadTextFile(DataFile());
  const std::vector<std::pair<std::string, std::set<std::string>>> cases = {
      {sound, {"Chantiers", "Salles"}}, {tooDamaged, {"Chantiers"}}, {"", {"Chantiers", ""}}};
  for (const auto& [restored, met] : cases) {
    const bool deletes = restored.empty();
    WriteTextFile(backup.DataFile, restored);
    std::set<std::string> found;
    for (int call = 1;; ++call) {
      SCOPED_TRACE(call);
      std::filesystem::remove_all(home / "Quorvane");
      std::filesystem::create_directories(home / "Quorvane");
      std::filesystem::remove_all(synced.Path());
      std::filesystem::create_directories(synced.Path());
      WriteTextFile(synced / "data", earlier);
      std::filesystem::create_symlink(synced / "data", synced / "l2");
      std::filesystem::create_symlink(synced / "l2", DataFile());
      const bool killed = KilledInDataOptions(
          call,
          [&](settings::frmTerminologie& w, forms::testing::TestServices& services) {
            services.dialogs.msgBoxAnswers.push_back(forms::kYes);
            forms::testing::UserDriver user;
            user.Click(w.cmdRestaure);
            w.Dir1.SetPath(backups.Path());
            user.Choose(w.File1, "20240503.back");
          },
          [&](settings::frmTerminologie& w, forms::testing::TestServices&) {
            forms::testing::UserDriver().Click(deletes ? w.cmdKill : w.cmdFile);
          });
      for (const std::string& link : {DataFile(), synced / "l2"}) {
        std::error_code ignored;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(link, ignored))) {
          EXPECT_TRUE(std::filesystem::exists(link)) << link << " leads nowhere";
        }
      }
      const Restart next;
      ASSERT_TRUE(next.started);
      found.insert(next.services.eventLoop.modalForms.empty() ? next.planner.ProjectTerms[0] : "");
      if (!killed) break;
    }
    EXPECT_EQ(found, met);
  }
}

// The data kept under the data file's name, or reached through one or two links, absolute or
// relative, from a synchronised folder, another program's save there or not just before: a
// deletion killed as it enters any of its system calls, then a restart.  No link leads
// nowhere; the restart opens the data, or is a first run that left nothing of them in either
// folder but the copies it keeps and tells of, another program's save always among them; and
// no note of the deletion stays.
TEST_F(ProgramStartupTest, ADeletionKilledAtAnyStepLeavesNothingOfTheDataWhereNoStartLooks) {
  ScratchFolder synced;
  WriteEarlierRun();
  const std::string earlier = ReadTextFile(DataFile());
  const std::string saved = earlier + "; revu\n";
  struct Case {
    std::vector<std::string> links;  // from the data file's name, each to the next
    bool relative;
    bool savedMeanwhile;
  };
  const std::vector<Case> cases = {
      {{}, false, false},     {{"data"}, false, false},     {{"data"}, true, false},
      {{"data", "l2"}, false, false}, {{"data", "l2"}, true, false},  {{}, false, true},
      {{"data"}, false, true}, {{"data", "l2"}, true, true},
  };
  for (const Case& c : cases) {
    const std::string file = c.links.empty() ? DataFile() : synced / "data";
    std::set<std::string> met;
    for (int call = 1;; ++call) {
      SCOPED_TRACE(testing::Message() << c.links.size() << c.relative << c.savedMeanwhile
                                      << " call " << call);
      const std::vector<std::filesystem::path> chain =
          LayData(synced, c.links, c.relative, file, earlier);
      const bool killed = KilledInDeletion(call, [&] {
        if (c.savedMeanwhile) WriteTextFile(file, saved);
      });
      for (const std::filesystem::path& link : chain) {
        std::error_code ignored;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(link, ignored))) {
          EXPECT_TRUE(std::filesystem::exists(link)) << link << " leads nowhere";
        }
      }
      const Restart next;
      ASSERT_TRUE(next.started);
      const bool deleted = !next.services.eventLoop.modalForms.empty();
      EXPECT_FALSE(std::filesystem::exists(home / "Quorvane/suppression.en-cours"));
      if (deleted) {
        // The lock file alone stays there, as after any deletion: it holds nothing.
        for (const auto& entry : std::filesystem::directory_iterator(synced.Path())) {
          EXPECT_EQ(entry.path().filename(), "data.verrou");
        }
        bool savedKept = false;
        for (const auto& entry : std::filesystem::directory_iterator(home / "Quorvane")) {
          EXPECT_THAT(entry.path().filename().string(),
                      AllOf(Not(HasSubstr(".retire")), Not(HasSubstr(".tmp-")),
                            Not(HasSubstr(".suppression"))));
          savedKept = savedKept || ReadTextFile(entry.path()) == saved;
        }
        EXPECT_EQ(savedKept, c.savedMeanwhile);
      } else {
        EXPECT_EQ(next.planner.ProjectTerms[0], "Chantiers");
      }
      met.insert(deleted ? "supprimées" : "Chantiers");
      if (!killed) break;
    }
    EXPECT_EQ(met, (std::set<std::string>{"Chantiers", "supprimées"}));
  }
}

// A deletion through two links killed where only its note leads to the data it left (the
// second link and the file, or the file set aside), then a start killed as it enters any of
// its system calls until it ends the note, then another start: no link leads nowhere, and
// nothing is left in the synchronised folder, nor the note, the data kept and its copy told.
TEST_F(ProgramStartupTest, AStartKilledWhileItKeepsWhatADeletionLeftLeavesItToTheNext) {
  ScratchFolder synced;
  ScratchFolder saved;
  WriteEarlierRun();
  const std::string earlier = ReadTextFile(DataFile());
  const std::filesystem::path note = home / "Quorvane/suppression.en-cours";
  const auto copyFolder = [](const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::remove_all(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive |
                                        std::filesystem::copy_options::copy_symlinks);
  };
  std::set<std::string> statesLeft;
  for (int deletionCall = 1;; ++deletionCall) {
    LayData(synced, {"data", "l2"}, false, synced / "data", earlier);
    if (!KilledInDeletion(deletionCall)) break;
    std::error_code ignored;
    if (!std::filesystem::exists(note) || std::filesystem::exists(DataFile(), ignored)) continue;
    // Once each: a link still leading to the file, and the file set aside.
    const std::string left = std::filesystem::exists(synced / "l2") ? "l2"
                             : std::filesystem::exists(synced / "data.retire") ? "data.retire"
                                                                               : "";
    if (left.empty() || !statesLeft.insert(left).second) continue;
    copyFolder(home / "Quorvane", saved / "Quorvane");
    copyFolder(synced.Path(), saved / "synced");
    for (int call = 1;; ++call) {
      SCOPED_TRACE(testing::Message() << "deletion call " << deletionCall << ", start call "
                                      << call);
      copyFolder(saved / "Quorvane", home / "Quorvane");
      copyFolder(saved / "synced", synced.Path());
      const bool killed = KilledAtSystemCall(call, [](const std::function<void()>& countFromHere) {
        countFromHere();
        const Restart killedStart;
      });
      if (std::filesystem::is_symlink(std::filesystem::symlink_status(synced / "l2", ignored))) {
        EXPECT_TRUE(std::filesystem::exists(synced / "l2")) << "l2 leads nowhere";
      }
      // A start that went past its note leaves the rest to no other.
      const bool noteEnded = !std::filesystem::exists(note);
      const Restart next;
      ASSERT_TRUE(next.started);
      EXPECT_FALSE(std::filesystem::exists(note));
      for (const auto& entry : std::filesystem::directory_iterator(synced.Path())) {
        EXPECT_EQ(entry.path().filename(), "data.verrou");
      }
      bool kept = false;
      for (const auto& entry : std::filesystem::directory_iterator(home / "Quorvane")) {
        kept = kept || ReadTextFile(entry.path()) == earlier;
        // Whatever the killed start told before its end, the next tells of each copy kept.
        if (!entry.path().filename().string().starts_with("data.modifié-")) continue;
        EXPECT_TRUE(std::ranges::any_of(next.services.dialogs.shown, [&](const auto& shown) {
          return shown.prompt.find(entry.path().string()) != std::string::npos;
        })) << entry.path();
      }
      EXPECT_TRUE(kept);
      if (!killed || noteEnded) break;
    }
  }
  // The one call between the two links' removals may pass unseen when a run makes a system
  // call more or less before it; the file stays set aside for several.
  EXPECT_EQ(statesLeft.count("data.retire"), 1u);
}

// Another program edited the data file, then a backup killed as it enters any of its system
// calls (the data written again first), then a restart: it starts and says nothing of the
// backup, which is whole or absent, and nothing of it is left in either folder.
TEST_F(ProgramStartupTest, ABackupAfterAnotherProgramsChangeKilledAtAnyStepLeavesNothing) {
  ScratchFolder backups;
  WriteEarlierRun();
  const std::string earlier = ReadTextFile(DataFile());
  std::set<std::size_t> met;
  for (int call = 1;; ++call) {
    SCOPED_TRACE(call);
    std::filesystem::remove_all(home / "Quorvane");
    std::filesystem::create_directories(home / "Quorvane");
    WriteTextFile(DataFile(), earlier);
    std::filesystem::remove_all(backups.Path());
    std::filesystem::create_directories(backups.Path());
    const bool killed = KilledInDataOptions(
        call,
        [&](settings::frmTerminologie& w, forms::testing::TestServices&) {
          WriteTextFile(DataFile(), earlier + "; revu\n");
          forms::testing::UserDriver().Click(w.cmdSave);
          w.Dir1.SetPath(backups.Path());
        },
        [](settings::frmTerminologie& w, forms::testing::TestServices&) {
          forms::testing::UserDriver().Click(w.cmdFile);
        });
    const Restart next;
    ASSERT_TRUE(next.started);
    EXPECT_EQ(next.planner.ProjectTerms[0], "Chantiers");
    for (const auto& entry : std::filesystem::directory_iterator(home / "Quorvane")) {
      EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr(".tmp-")));
    }
    std::size_t backupsLeft = 0;
    for (const auto& entry : std::filesystem::directory_iterator(backups.Path())) {
      EXPECT_EQ(entry.path().extension(), ".back");
      EXPECT_EQ(ReadTextFile(entry.path()), earlier);
      ++backupsLeft;
    }
    met.insert(backupsLeft);
    if (!killed) break;
  }
  EXPECT_EQ(met, (std::set<std::size_t>{0, 1}));
}

}  // namespace
