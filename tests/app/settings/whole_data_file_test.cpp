// The settings dialog's backup, restore and deletion of a started planner's data, after
// another program replaced the data file by a link, cut it or edited it in place: each works
// on the data the planner holds, at the path resolved at the start, and keeps and tells
// what the other program left.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/settings/frmTerminologie.h"
#include "app/store/codec.h"
#include "app/store/data_file.h"
#include "app/store/interposed_flock.h"
#include "app/store/interposed_rename.h"
#include "app/store/params.h"
#include "app/store/records.h"
#include "app/store/startup.h"
#include "forms/testing.h"
#include "forms/user_driver.h"
#include "platform/atomic_file.h"
#include "platform/file_faults.h"
#include "platform/scratch_folder.h"
#include "platform/second_account.h"

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The start-up's windows and services, none of which these tests look at.
class QuietStartup : public store::StartupServices {
 public:
  void ShowStartupFailure(const std::string& message) override { ADD_FAILURE() << message; }
  void ShowDataFileNotice(const std::string& message) override { ADD_FAILURE() << message; }
  std::string GetWindowsTimeZoneName() override { return "Romance Standard Time"; }
  std::string WindowsToIanaTimeZone(const std::string&) override { return "Europe/Paris"; }
  std::string GetUserId() override { return "4512"; }
  const runtime::Clock& Clock() override { return clock; }
  void LoadMainForm() override {}
  void StartVersionRequest() override {}
  void SetDefaultMousePointer() override {}
  void ShowSettingsDialog() override {}
  void InitMainForm() override {}
  runtime::FixedClock clock{*runtime::DateTime::FromParts(2030, 3, 9, 8, 0), 1899273600};
};

// A start whose failure and notices are kept: the judge of what the data options leave.
class JudgingStartup : public QuietStartup {
 public:
  void ShowStartupFailure(const std::string& message) override { failure = message; }
  void ShowDataFileNotice(const std::string& message) override { notices.push_back(message); }
  std::string failure;
  std::vector<std::string> notices;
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

  // Restores the backup "20240503.back" through the dialog's file panel.
  void Restore(settings::frmTerminologie& w) {
    user.Click(w.cmdRestaure);
    w.Dir1.SetPath(backups.Path());
    user.Choose(w.File1, "20240503.back");
    user.Click(w.cmdFile);
  }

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
  if (auto refused = RefusedSecondAccount()) GTEST_SKIP() << *refused;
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

std::string Header(const std::string& name) { return "[" + store::EncodeIniText(name) + "]\n"; }

// The next start, judged: whether it opens the data, and what it loads.
struct NextStart {
  store::Planner planner;
  JudgingStartup startup;
  bool started = store::Main(planner, startup);
};

// Every backup a user may pick, restored where the data lie under the data file's name or
// through a link: what is restored is the bytes read once and judged as the next start
// judges a data file, so that no start refuses what a restore left, and a backup it would
// refuse is refused, the data untouched.  A backup replaced by another program between the
// restore's read and its write is restored as it was read.
TEST_F(DataOptionsAfterAChangeTest, ARestoreWritesWhatItJudgedAndNothingTheNextStartRefuses) {
  store::Planner sound;
  sound.DataFile = backups / "sound";
  sound.ProjectTerms[0] = "Salles";
  store::AddActivity(sound, "10.04.2030 09:00¦10.04.2030 10:00¦Cours¦0¦255-1");
  store::SaveParams(sound);
  const std::string soundBytes = ReadTextFile(sound.DataFile);
  std::string tooDamaged = soundBytes;
  for (int n = 1; n <= 200000; ++n) tooDamaged += Header("ACTIVITE" + std::to_string(n));
  // Cut in its only value: opened by a start as damaged, not through a link to it.
  const std::string cut =
      Header("PARAM") + store::EncodeIniText("Projet") + "=" + store::EncodeIniText("Salles");
  const std::string format = " ne correspond pas au format attendu";
  struct Case {
    std::string bytes;
    bool throughLink;
    std::optional<std::string> replacedBy;  // once the restore has read it
    std::string told;  // after the backup's path; nothing for a restore
    std::string shown = "Salles";  // the projects term the next start shows once restored
  };
  const std::vector<Case> cases = {
      {soundBytes, false, {}, ""},
      {soundBytes, true, {}, ""},
      {cut, false, {}, "", store::kDefaultProjectPlural},
      {cut, true, {}, format},
      {tooDamaged, false, {}, " n'a pas pu être restauré : Quorvane ne pourrait pas l'ouvrir au "
       "prochain démarrage.\nIl est trop endommagé : ses sections endommagées nomment des "
       "fiches jusqu'au numéro 200000, bien au-delà de celles qui restent, et Quorvane ne "
       "pourrait pas réserver ces numéros.\nLes données n'ont pas été modifiées."},
      {Header("PARAM") + store::EncodeIniText("Act") + "=" + store::EncodeIniText("Cours") + "\n",
       false, {}, format},
      {"[fenetre]\nlargeur=800\n", true, {}, format},
      {soundBytes, true, "", ""},
      {soundBytes, false, tooDamaged, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes.substr(0, 40) << c.throughLink);
    const std::string file = c.throughLink ? scratch / "synchro/data" : DataFile();
    const std::string earlier = EarlierRun(file);
    const std::string source = backups / "20240503.back";
    WriteTextFile(source, c.bytes);
    settings::frmTerminologie& w = StartAndOpen();
    if (c.replacedBy) BeforeNextFlock() = [&] { WriteTextFile(source, *c.replacedBy); };
    const int endsBefore = programEnds;
    Restore(w);

    const bool restoring = c.told.empty();
    EXPECT_EQ(LastPrompt(), restoring ? "Le fichier de sauvegarde a bien été restauré, vous "
                                        "devrez redémarrer le programme"
                                      : "Le fichier " + source + c.told);
    EXPECT_EQ(programEnds, endsBefore + (restoring ? 1 : 0));
    EXPECT_EQ(ReadTextFile(file), restoring ? c.bytes : earlier);
    EXPECT_EQ(std::filesystem::is_symlink(DataFile()), c.throughLink);
    EXPECT_THAT(told, IsEmpty());
    dialog.reset();
    planner.reset();
    const NextStart next;
    EXPECT_TRUE(next.started) << next.startup.failure;
    EXPECT_EQ(next.planner.ProjectTerms[0], restoring ? c.shown : "Chantiers");
  }
}

// The lines of `text`, each as where it starts and where its line end is.
std::vector<std::pair<std::size_t, std::size_t>> Lines(const std::string& text) {
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1) {
    lines.emplace_back(start, end);
  }
  return lines;
}

// What a disk, a cut copy or an editor make of the data file `sound`, in each line of the
// settings, the first record's two and the last: at its first characters, around its "=" and
// at its end, the file cut there, the line cut there, a byte flipped, stray bytes put in.
std::set<std::string> DamagedForms(const std::string& sound) {
  const auto lines = Lines(sound);
  std::vector<std::pair<std::size_t, std::size_t>> chosen = {lines[0], lines[1], lines.back()};
  const std::size_t settings = sound.find(Header("PARAM"));
  std::size_t i = 0;
  while (lines[i].first != settings) ++i;
  do chosen.push_back(lines[i++]); while (i < lines.size() && sound[lines[i].first] != '[');
  std::set<std::string> forms;
  for (const auto& [start, end] : chosen) {
    const std::size_t equals = std::min(sound.find('=', start), end);
    std::set<std::size_t> at;
    for (std::size_t p : {start + 1, start + 2, start + 3, equals - 1, equals, equals + 1,
                          equals + 2, equals + 3, end - 2, end - 1}) {
      if (p > start && p < end) at.insert(p);
    }
    for (std::size_t p : at) {
      forms.insert(sound.substr(0, p));
      forms.insert(sound.substr(0, p) + sound.substr(end));
      for (char bit : {'\x01', '\x80'}) {
        std::string flipped = sound;
        flipped[p] = static_cast<char>(flipped[p] ^ bit);
        forms.insert(flipped);
      }
      for (const char* stray : {"\xff", "]", "="}) {
        forms.insert(std::string(sound).insert(p, stray));
      }
    }
  }
  return forms;
}

// The restore takes a backup exactly when a start opens it as the data file, whatever the
// damage, with the data file's name a link or not: no start refuses what a restore left,
// and no backup that a start opens is refused, its projects term cut or garbled included.
// A backup read whole without that term is not the planner's data.
TEST_F(DataOptionsAfterAChangeTest, ADamagedBackupIsRestoredExactlyWhenAStartOpensIt) {
  const std::string restored =
      "Le fichier de sauvegarde a bien été restauré, vous devrez redémarrer le programme";
  const std::string source = backups / "20240503.back";
  // Each time a new file: one written in place within the clock's tick would keep its date.
  const auto put = [](const std::string& path, const std::string& bytes) {
    WriteTextFile(path + ".neuf", bytes);
    std::filesystem::rename(path + ".neuf", path);
  };
  for (bool throughLink : {false, true}) {
    const std::string file = throughLink ? scratch / "synchro/data" : DataFile();
    const std::string sound = EarlierRun(file);
    std::vector<std::string> unequal;
    for (const std::string& form : DamagedForms(sound)) {
      // Through a link the start also refuses a file none of whose lines reads: a file cut.
      if (throughLink && !sound.starts_with(form)) continue;
      put(file, form);
      dialog.reset();
      planner.reset();
      bool opened, toldOfDamage;
      {
        const NextStart start;
        opened = start.started;
        toldOfDamage = !start.startup.notices.empty();
      }
      // The copy of the damaged file that the start kept: one a second is the planner's pace.
      for (const auto& entry : std::filesystem::directory_iterator(scratch / "home/Quorvane")) {
        if (entry.path().filename().string().starts_with("data.")) {
          std::filesystem::remove(entry.path());
        }
      }
      put(file, sound);
      put(source, form);
      Restore(StartAndOpen());
      const bool otherFormat =
          opened && !toldOfDamage && store::ReadIni("PARAM", "Projet", source).empty();
      const std::string prompt = LastPrompt();
      if ((prompt == restored) != (opened && !otherFormat) ||
          (otherFormat && !prompt.ends_with(" ne correspond pas au format attendu"))) {
        const std::size_t at =
            std::mismatch(form.begin(), form.end(), sound.begin(), sound.end()).first -
            form.begin();
        unequal.push_back(testing::PrintToString(form.substr(at > 20 ? at - 20 : 0, 40)) +
                          (opened ? " opened, " : " refused, ") + prompt);
      }
      EXPECT_EQ(ReadTextFile(file), prompt == restored ? form : sound);
    }
    EXPECT_THAT(unequal, IsEmpty()) << unequal.size() << " forms judged otherwise";
  }
}

// A restore the data file's path refuses is told as such, never as the backup's fault.
TEST_F(DataOptionsAfterAChangeTest, ARestoreRefusedByTheDataPathNamesTheDataFile) {
  WriteTextFile(backups / "20240503.back", EarlierRun(DataFile()));
  settings::frmTerminologie& w = StartAndOpen();
  std::filesystem::remove(DataFile());
  std::filesystem::create_directories(DataFile() + "/dossier");
  Restore(w);
  EXPECT_EQ(LastPrompt(), "Le fichier " + backups / "20240503.back" +
                              " n'a pas pu être restauré : le fichier de données n'a pas pu être "
                              "remplacé.\nFichier : " + DataFile() +
                              "\nCause : le chemin désigne un dossier et non un fichier\nLes "
                              "données n'ont pas été modifiées.");
  EXPECT_EQ(programEnds, 0);
}

// Where the file system grants no lock (NFS without its lock service: ENOLCK; some FUSE file
// systems: EOPNOTSUPP) on any file, on the lock file or on the data file, or an exclusive one
// only through a descriptor open for writing (EBADF), the planner starts and says nothing,
// saves its changes and restores a backup.  A lock still granted keeps a second planner away;
// with none, each write still checks that the file is the one it last read, and keeps and
// tells another planner's.
TEST_F(DataOptionsAfterAChangeTest, WhereTheFileSystemGrantsNoLockThePlannerStartsAndChecks) {
  const std::vector<std::pair<FlockRule, int>> cases = {
      {FlockRule::None, ENOLCK},
      {FlockRule::None, EOPNOTSUPP},
      {FlockRule::NoneOnLockFiles, ENOLCK},
      {FlockRule::NoneOnLockFiles, EOPNOTSUPP},
      {FlockRule::OnlyOnLockFiles, ENOLCK},
      {FlockRule::OnlyOnLockFiles, EOPNOTSUPP},
      {FlockRule::ExclusiveNeedsWriting, EBADF},
  };
  store::Planner backup;
  backup.DataFile = backups / "20240503.back";
  backup.ProjectTerms[0] = "Salles";
  store::SaveParams(backup);
  const std::string mine = "09.03.2030 09:00¦09.03.2030 10:00¦Enduit¦0¦255-1¦0";
  const std::string others = "10.03.2030 09:00¦10.03.2030 10:00¦Chape¦0¦255-1¦0";
  struct SystemLocksAfter {
    ~SystemLocksAfter() { InterposedFlockRule() = FlockRule::System; }
  } after;
  for (const auto& [rule, error] : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(rule) << " " << error);
    EarlierRun(DataFile());
    InterposedFlockRule() = rule;
    InterposedFlockError() = error;
    settings::frmTerminologie& w = StartAndOpen();
    ASSERT_TRUE(store::AddActivity(*planner, mine));
    {
      NextStart other;
      if (rule != FlockRule::None) {
        EXPECT_THAT(other.startup.failure, HasSubstr("Quorvane est déjà ouvert"));
      } else {
        ASSERT_TRUE(other.started) << other.startup.failure;
        ASSERT_TRUE(store::AddActivity(other.planner, others));
        ASSERT_TRUE(store::AddActivity(*planner, mine));
        ASSERT_THAT(told, ElementsAre(HasSubstr("a été remplacé par un autre programme")));
        EXPECT_THAT(ReadTextFile(told[0].substr(told[0].find("gardé : ") + 9)),
                    HasSubstr(store::EncodeIniText(others)));
        told.clear();
      }
    }
    EXPECT_THAT(ReadTextFile(DataFile()), HasSubstr(store::EncodeIniText(mine)));
    Restore(w);
    EXPECT_THAT(told, IsEmpty());
    EXPECT_EQ(programEnds, 1);
    programEnds = 0;
    dialog.reset();
    planner.reset();
    EXPECT_EQ(NextStart().planner.ProjectTerms[0], "Salles");
  }
}

// The data reached through a chain of links, relative ones too: the deletion removes every
// link of the chain and the file, none left leading nowhere, and the next start is a first
// run.  A save another program makes just before the file is removed is kept and told.
TEST_F(DataOptionsAfterAChangeTest, ADeletionLeavesNoLinkOfTheChainLeadingNowhere) {
  struct Case {
    std::vector<std::string> links;  // from the data file's name, each to the next
    bool relative;
    bool savedMeanwhile;
  };
  const std::vector<Case> cases = {
      {{}, false, false},          {{"data"}, false, false},   {{"data", "l2"}, false, false},
      {{"data", "l2"}, true, false}, {{"data", "l3", "l2"}, false, false},
      {{}, false, true},           {{"data", "l2"}, false, true},
  };
  const std::string saved = "[PARAM]\n; enregistré par un éditeur\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.links.size() << c.relative << c.savedMeanwhile);
    const std::string file = c.links.empty() ? DataFile() : scratch / "synchro/data";
    EarlierRun(file);
    std::vector<std::string> chain;
    for (const std::string& link : c.links) {
      chain.push_back(link == "data" ? DataFile() : scratch / link);
      std::filesystem::remove(chain.back());
    }
    chain.push_back(file);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
      const std::filesystem::path folder = std::filesystem::path(chain[i]).parent_path();
      const std::filesystem::path next = chain[i + 1];
      std::filesystem::create_symlink(
          c.relative ? std::filesystem::relative(next, folder) : next,
          chain[i]);
    }
    settings::frmTerminologie& w = StartAndOpen();
    if (c.savedMeanwhile) {
      BeforeNextRenameOf(file, [&] { platform::ReplaceFileContents(file, saved); });
    }
    world->dialogs.msgBoxAnswers.push_back(forms::kYes);
    user.Click(w.cmdKill);

    EXPECT_EQ(LastPrompt(), "Les données ont été supprimées, vous devrez relancer le programme");
    for (const std::string& entry : chain) {
      std::error_code ignored;
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(entry, ignored)))
          << entry;
    }
    if (c.savedMeanwhile) {
      ExpectKeptAndTold({"", "a été remplacé", {}}, "Il a été supprimé avec les données.", saved);
    } else {
      EXPECT_THAT(told, IsEmpty());
    }
    dialog.reset();
    planner.reset();
    const NextStart next;
    ASSERT_TRUE(next.started);
    EXPECT_TRUE(next.planner.Activities.empty());
  }
}

// On a full disk, after another program edited the data file: the rewrite of the data is told
// as a write the user did not ask for, and the backup is not made without the note that lets
// the next start remove what a kill left of it; nothing is left anywhere.
TEST_F(DataOptionsAfterAChangeTest, ABackupOnAFullDiskTellsWhatFailedAndLeavesNothing) {
  EarlierRun(DataFile());
  settings::frmTerminologie& w = StartAndOpen();
  const std::string edited = Change(ChangesMeanwhile()[2], DataFile());
  user.Click(w.cmdSave);
  w.Dir1.SetPath(backups.Path());
  platform::InjectedFileFaults().writeError = ENOSPC;
  user.Click(w.cmdFile);
  platform::InjectedFileFaults().writeError = 0;

  EXPECT_THAT(told, ElementsAre(AllOf(HasSubstr("Les données n'ont pas pu être enregistrées"),
                                      HasSubstr("Aucune donnée affichée n'est perdue"),
                                      Not(HasSubstr("La modification reste affichée")))));
  EXPECT_EQ(LastPrompt(), "Le fichier de sauvegarde n'a pas pu être enregistré sur " +
                              backups / w.lblFile.Caption() +
                              " : la note qui permet de retirer une sauvegarde interrompue n'a "
                              "pas pu être écrite dans le dossier des données :\n" +
                              scratch / "home/Quorvane/sauvegarde.en-cours" +
                              "\nCause : espace disque insuffisant");
  EXPECT_TRUE(std::filesystem::is_empty(backups.Path()));
  EXPECT_EQ(ReadTextFile(DataFile()), edited);
  for (const auto& entry : std::filesystem::directory_iterator(scratch / "home/Quorvane")) {
    EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr(".tmp-")));
  }
}

// On a full disk, the deletion through a link is refused, the data untouched: the note that
// leads the next start to what a kill would leave where the name no longer leads cannot be
// written.  Under the data file's own name, where the next start looks by itself, it needs
// no note and goes on.
TEST_F(DataOptionsAfterAChangeTest, ADeletionOnAFullDiskGoesOnOnlyWhereNoNoteIsNeeded) {
  for (const bool throughLink : {false, true}) {
    SCOPED_TRACE(throughLink);
    const std::string file = throughLink ? scratch / "synchro/data" : DataFile();
    const std::string held = EarlierRun(file);
    settings::frmTerminologie& w = StartAndOpen();
    world->dialogs.msgBoxAnswers.push_back(forms::kYes);
    platform::InjectedFileFaults().writeError = ENOSPC;
    user.Click(w.cmdKill);
    platform::InjectedFileFaults().writeError = 0;

    EXPECT_EQ(LastPrompt(), throughLink ? "Les données n'ont pas pu être supprimées\nCause : "
                                          "espace disque insuffisant"
                                        : "Les données ont été supprimées, vous devrez relancer "
                                          "le programme");
    EXPECT_EQ(std::filesystem::exists(DataFile()), throughLink);
    if (throughLink) EXPECT_EQ(ReadTextFile(DataFile()), held);
    for (const auto& entry : std::filesystem::directory_iterator(scratch / "home/Quorvane")) {
      EXPECT_THAT(entry.path().filename().string(),
                  AllOf(Not(HasSubstr(".tmp-")), Not(HasSubstr("en-cours"))));
    }
  }
}

}  // namespace
