// The settings dialog's backup, restore and deletion of a started planner's data, after
// another program replaced the data file by a link, cut it or edited it in place: each works
// on the data the planner holds, at the path resolved at the start, and keeps and tells
// what the other program left.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/settings/frmTerminologie.h"
#include "app/store/params.h"
#include "app/store/records.h"
#include "app/store/startup.h"
#include "forms/testing.h"
#include "forms/user_driver.h"
#include "platform/scratch_folder.h"

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The start-up's windows and services, none of which these tests look at.
class QuietStartup : public store::StartupServices {
 public:
  void ShowStartupFailure(const std::string& message) override { ADD_FAILURE() << message; }
  void ShowDataFileNotice(const std::string& message) override { ADD_FAILURE() << message; }
  std::string GetWindowsTimeZoneName() override { return "Romance Standard Time"; }
  std::string WindowsToIanaTimeZone(const std::string&) override { return "Europe/Paris"; }
  std::string GetUserId() override { return "4512"; }
  void LoadMainForm() override {}
  void StartVersionRequest() override {}
  void SetDefaultMousePointer() override {}
  void ShowSettingsDialog() override {}
  void InitMainForm() override {}
};

// What another program does to the data file while the planner runs, and what the planner
// then finds there.
struct Meanwhile {
  std::string name;
  std::string told;  // how the planner tells it
  std::function<void(const std::string& file, const std::string& other)> change;
};

const std::vector<Meanwhile>& ChangesMeanwhile() {
  static const std::vector<Meanwhile> changes = {
      {"a link", "a été remplacé",
       [](const std::string& file, const std::string& other) {
         std::filesystem::remove(file);
         std::filesystem::create_symlink(other, file);
       }},
      {"a cut file", "a été modifié",
       [](const std::string& file, const std::string&) {
         ASSERT_EQ(::truncate(file.c_str(), 100), 0);
       }},
      {"an edited file", "a été modifié",
       [](const std::string& file, const std::string&) {
         std::fstream(file, std::ios::in | std::ios::out | std::ios::binary) << "; revu\n";
       }},
  };
  return changes;
}

class DataOptionsAfterAChangeTest : public ::testing::Test {
 protected:
  DataOptionsAfterAChangeTest() { ::setenv("XDG_DATA_HOME", (scratch / "home").c_str(), 1); }
  ~DataOptionsAfterAChangeTest() override { ::unsetenv("XDG_DATA_HOME"); }

  std::string DataFile() const { return scratch / "home/Quorvane/data"; }

  // A data file of an earlier run at `file`, reached from the data folder through a link
  // when it lies elsewhere; returns its bytes.
  std::string EarlierRun(const std::string& file) {
    std::filesystem::remove_all(scratch / "home");
    std::filesystem::remove_all(scratch / "synchro");
    std::filesystem::create_directories(scratch / "home/Quorvane");
    std::filesystem::create_directories(scratch / "synchro");
    store::Planner earlier;
    earlier.DataFile = file;
    store::AddResource(earlier, "Salle 1");
    store::AddCategory(earlier, "Nord¦255-0");
    for (int day = 10; day < 20; ++day) {
      store::AddActivity(earlier, std::to_string(day) + ".03.2030 09:00¦" + std::to_string(day) +
                                      ".03.2030 10:30¦Pose¦0¦255-1¦0");
    }
    earlier.ProjectTerms[0] = "Chantiers";
    store::SaveParams(earlier);
    if (file != DataFile()) std::filesystem::create_symlink(file, DataFile());
    WriteTextFile(other, "le fichier d'un autre programme\n");
    return ReadTextFile(file);
  }

  // Starts the planner and opens its settings dialog on the data options.
  settings::frmTerminologie& StartAndOpen() {
    dialog.reset();
    planner = std::make_unique<store::Planner>();
    planner->ShowWriteFailure = [this](const std::string& m) { told.push_back(m); };
    told.clear();
    EXPECT_TRUE(store::Main(*planner, startup));
    world = std::make_unique<forms::testing::TestServices>();
    dialog = std::make_unique<settings::frmTerminologie>(*planner, world->services());
    dialog->EndProgram = [this] { ++programEnds; };
    dialog->Show();
    user.Click(dialog->lblDatas);
    return *dialog;
  }

  // Has another program do `meanwhile` to `file`; returns what it leaves there.
  std::string Change(const Meanwhile& meanwhile, const std::string& file) {
    if (meanwhile.change) meanwhile.change(file, other);
    return ReadTextFile(file);
  }

  // The user was told once that the data file was changed, with `outcome`, and `found` is
  // kept; the other program's own file is untouched.
  void ExpectKeptAndTold(const Meanwhile& meanwhile, const std::string& outcome,
                         const std::string& found) {
    ASSERT_THAT(told, ElementsAre(AllOf(HasSubstr(meanwhile.told), HasSubstr(outcome))));
    const std::size_t at = told[0].find("gardé : ");
    EXPECT_EQ(ReadTextFile(told[0].substr(at + 9)), found);
    EXPECT_EQ(ReadTextFile(other), "le fichier d'un autre programme\n");
  }

  std::string LastPrompt() const { return world->dialogs.shown.back().prompt; }

  ScratchFolder scratch;
  ScratchFolder backups;
  const std::string other = scratch / "autre.txt";
  QuietStartup startup;
  std::unique_ptr<store::Planner> planner;
  std::unique_ptr<forms::testing::TestServices> world;
  std::unique_ptr<settings::frmTerminologie> dialog;
  forms::testing::UserDriver user;
  std::vector<std::string> told;
  int programEnds = 0;
};

// The backup holds the data the planner shows; the data file is written again with them,
// and what the other program left is kept and told first.
TEST_F(DataOptionsAfterAChangeTest, ABackupHoldsWhatThePlannerHolds) {
  for (const Meanwhile& meanwhile : ChangesMeanwhile()) {
    SCOPED_TRACE(meanwhile.name);
    const std::string held = EarlierRun(DataFile());
    settings::frmTerminologie& w = StartAndOpen();
    const std::string found = Change(meanwhile, DataFile());
    user.Click(w.cmdSave);
    w.Dir1.SetPath(backups.Path());
    user.Click(w.cmdFile);

    const std::string target = backups / w.lblFile.Caption();
    ExpectKeptAndTold(meanwhile, "Il a été réécrit avec toutes les données affichées.", found);
    EXPECT_EQ(LastPrompt(), "Le fichier de sauvegarde a bien été enregistré sur " + target);
    EXPECT_EQ(ReadTextFile(target), held);
    EXPECT_EQ(ReadTextFile(DataFile()), held);
  }
}

// The restore replaces the entry under the data file's path, never what a link there leads
// to; what stood there is kept and told before the restore is.
TEST_F(DataOptionsAfterAChangeTest, ARestoreReplacesThePathAndKeepsWhatStoodThere) {
  store::Planner backup;
  backup.DataFile = backups / "20240503.back";
  backup.ProjectTerms[0] = "Salles";
  store::SaveParams(backup);
  const std::string restored = ReadTextFile(backup.DataFile);
  for (const Meanwhile& meanwhile : ChangesMeanwhile()) {
    SCOPED_TRACE(meanwhile.name);
    EarlierRun(DataFile());
    settings::frmTerminologie& w = StartAndOpen();
    const std::string found = Change(meanwhile, DataFile());
    user.Click(w.cmdRestaure);
    w.Dir1.SetPath(backups.Path());
    user.Choose(w.File1, "20240503.back");
    user.Click(w.cmdFile);

    ExpectKeptAndTold(meanwhile, "La sauvegarde a été restaurée à sa place.", found);
    EXPECT_EQ(LastPrompt(),
              "Le fichier de sauvegarde a bien été restauré, vous devrez redémarrer le programme");
    EXPECT_FALSE(std::filesystem::is_symlink(DataFile()));
    EXPECT_EQ(ReadTextFile(DataFile()), restored);
  }
  EXPECT_EQ(programEnds, 3);
}

// The data kept through a link in a synchronised folder: the deletion removes the file the
// planner used and the link that led to it, whatever another program did to the file; what
// it left is kept and told, and the next start is a first run.
TEST_F(DataOptionsAfterAChangeTest, ADeletionRemovesTheFileUsedAndTheLinkThatLedToIt) {
  const std::string synced = scratch / "synchro/data";
  std::vector<Meanwhile> cases = {{"nothing", "", {}}};
  cases.insert(cases.end(), ChangesMeanwhile().begin(), ChangesMeanwhile().end());
  for (const Meanwhile& meanwhile : cases) {
    SCOPED_TRACE(meanwhile.name);
    EarlierRun(synced);
    settings::frmTerminologie& w = StartAndOpen();
    const std::string found = Change(meanwhile, synced);
    world->dialogs.msgBoxAnswers.push_back(forms::kYes);
    user.Click(w.cmdKill);

    EXPECT_EQ(LastPrompt(), "Les données ont été supprimées, vous devrez relancer le programme");
    if (meanwhile.change) {
      ExpectKeptAndTold(meanwhile, "Il a été supprimé avec les données.", found);
    } else {
      EXPECT_THAT(told, IsEmpty());
    }
    std::error_code ignored;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(synced, ignored)));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(DataFile(), ignored)));
    store::Planner next;
    ASSERT_TRUE(store::Main(next, startup));
    EXPECT_TRUE(next.Activities.empty());
  }
  EXPECT_EQ(programEnds, 4);
}

// A deletion the system refuses half-way (the synchronised folder keeps others' files from
// this account) leaves the data as they were, reached through their link.
TEST_F(DataOptionsAfterAChangeTest, ARefusedDeletionLeavesTheLinkToTheData) {
  if (::geteuid() != 0) GTEST_SKIP() << "a second account needs root";
  constexpr uid_t kNobody = 65534;
  const std::string synced = scratch / "synchro/data";
  const std::string held = EarlierRun(synced);
  std::filesystem::permissions(scratch.Path(), std::filesystem::perms(0755));
  std::filesystem::permissions(scratch / "synchro", std::filesystem::perms(01777));
  std::filesystem::permissions(synced, std::filesystem::perms(0666));
  ASSERT_EQ(::lchown(DataFile().c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chown((scratch / "home/Quorvane").c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::seteuid(kNobody), 0);
  settings::frmTerminologie& w = StartAndOpen();
  world->dialogs.msgBoxAnswers.push_back(forms::kYes);
  user.Click(w.cmdKill);
  ASSERT_EQ(::seteuid(0), 0);

  EXPECT_THAT(LastPrompt(), HasSubstr("Les données n'ont pas pu être supprimées\nCause : "));
  EXPECT_EQ(programEnds, 0);
  std::error_code missing;
  EXPECT_EQ(std::filesystem::read_symlink(DataFile(), missing), synced);
  EXPECT_EQ(ReadTextFile(DataFile()), held);
}

}  // namespace
