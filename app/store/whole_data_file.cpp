#include "app/store/whole_data_file.h"

#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "app/store/codec.h"
#include "app/store/data_file.h"
#include "app/store/deletion_left.h"
#include "app/store/params.h"
#include "app/store/system_error_text.h"
#include "app/store/unfinished_backup.h"
#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "platform/link_removal.h"

namespace store {

namespace {

// The bytes of `path` once its links are followed, if it is a file the planner may load.
int ReadWholeFile(const std::string& path, std::string& bytes) {
  std::string file = path;
  if (int error = platform::FollowLinks(file)) return error;
  return platform::ReadOwnFile(file, platform::kMaxIniFileSize, bytes);
}

bool IsAnotherProgramsFile(FoundFile found) {
  return found == FoundFile::Replaced || found == FoundFile::Changed;
}

bool IsLink(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(path, ignored));
}

// What a backup holds.
int BackupContents(Planner& planner, std::string& bytes) {
  if (!planner.HeldData) return ReadWholeFile(OpenedDataFile(planner), bytes);
  if (!planner.UnwrittenValues.empty() ||
      FoundDataFile(planner, *platform::ReadIniFile(OpenedDataFile(planner))) !=
          FoundFile::Held) {
    // Nothing the user did waits on this write: the backup holds the data all the same.
    RewriteDataFile(planner, "Aucune donnée affichée n'est perdue : la sauvegarde les "
                             "enregistre telles qu'elles sont affichées.");
  }
  bytes = HeldDataText(planner);
  return 0;
}

// A link of the way from the data file's name to the file, and what it names.
struct Link {
  std::string path;
  std::filesystem::path target;
};

// The links from the data file's name to the file this planner uses, first to last, while
// they lead there; once re-pointed elsewhere, the name's own link alone: the others lead to
// files this deletion leaves standing.
std::vector<Link> LinksToData(const Planner& planner) {
  const std::string& path = OpenedDataFile(planner);
  if (path == planner.DataFile || !IsLink(planner.DataFile)) return {};
  std::vector<std::string> chain;
  std::string end = planner.DataFile;
  platform::FollowLinks(end, &chain);
  std::string resolved = planner.DataFile;
  platform::ResolveLinks(resolved);
  if (resolved != path) chain.resize(1);
  std::vector<Link> links;
  for (const std::string& link : chain) {
    std::error_code unreadable;
    links.push_back({link, std::filesystem::read_symlink(link, unreadable)});
  }
  return links;
}

// Puts back the links removed, last first.
void PutBackLinks(const std::vector<Link>& links, std::size_t removed) {
  while (removed-- > 0) {
    std::error_code ignored;
    std::filesystem::create_symlink(links[removed].target, links[removed].path, ignored);
  }
}

// 0 once every link is removed, first to last, each only while it is still the link listed,
// leading where it led: one that another program replaced meanwhile stays, and `told` says
// so.  Else the errno of the failure, the links removed then put back.
int RemoveLinks(const std::vector<Link>& links, std::string& told) {
  std::vector<std::string> paths;
  for (const Link& link : links) paths.push_back(link.path);
  std::size_t failed = 0;
  const int error = RemoveListedLinks(
      paths,
      [&](std::size_t i, const std::string& aside) {
        return platform::IsLinkTo(aside, links[i].target.native());
      },
      told, failed);
  if (error != 0) PutBackLinks(links, failed);
  return error;
}

// Keeps `moved`, the file that stood under the data file's path when it was moved aside,
// when it is not what the deletion checked (`checked`): another program wrote it in between.
int KeepWhatLandedMeanwhile(const Planner& planner, const std::string& aside,
                            const std::string& checked, std::string& told) {
  int error = 0;
  const std::shared_ptr<const platform::IniDocument> moved = platform::ReadIniFile(aside, error);
  if (error != 0 || moved->Text() == checked) return error;
  const FoundFile found = IdentityOfFile(aside) == planner.HeldDataIdentity && !IsLink(aside)
                              ? FoundFile::Changed
                              : FoundFile::Replaced;
  std::string more;
  error = KeepFoundDataFile(planner, found, moved->Text(), "Il a été supprimé avec les données.",
                            more);
  if (error == 0) told += (told.empty() ? "" : "\n\n") + more;
  return error;
}

// Removes the links, first to last, then the file they led to, moved aside first.  0, else
// the errno of the failure: the file is then back, and the links that led to it, or
// `asideLeft` tells that it stays set aside where only the deletion's note leads.
int RemoveDataAndLinks(const Planner& planner, const std::vector<Link>& links,
                       const platform::IniDocument* checked, std::string& told, bool& asideLeft) {
  if (int error = RemoveLinks(links, told)) return error;
  // Moved aside before it is looked at again: a save that lands under the name meanwhile
  // takes the name afresh, and what is removed is what was checked or kept.
  const std::string& path = OpenedDataFile(planner);
  const std::string aside = platform::SetAsidePath(path);
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    const int error = errno;
    if (error == ENOENT) return 0;
    // Without its links the data would still be there, but the next start a first run's.
    PutBackLinks(links, links.size());
    return error;
  }
  int error = checked ? KeepWhatLandedMeanwhile(planner, aside, checked->Text(), told) : 0;
  std::error_code removal;
  if (error == 0 && !std::filesystem::remove(aside, removal) && removal) error = removal.value();
  if (error != 0) {
    // Back under its name, or another program's save took the name meanwhile: the links
    // lead to a file again, and the next start keeps what stays aside.
    const int back = platform::RenameWithoutReplacing(aside, path);
    if (back == 0 || back == EEXIST) {
      PutBackLinks(links, links.size());
    } else {
      asideLeft = true;
    }
  }
  return error;
}

}  // namespace

bool HasDataFile(const Planner& planner) {
  if (planner.HeldData) return planner.HeldDataIdentity || !planner.UnwrittenValues.empty();
  std::error_code unreadable;
  return std::filesystem::exists(OpenedDataFile(planner), unreadable) || unreadable;
}

int BackupDataFile(Planner& planner, const std::string& target, bool& noteFailed) {
  noteFailed = false;
  std::string bytes;
  if (int error = BackupContents(planner, bytes)) return error;
  // The note of an earlier backup is replaced below: what it names is told before.
  if (auto notice = RemoveUnfinishedBackup(planner)) TellAboutDataFile(planner, *notice);
  if (int error = NoteBackupUnderWay(planner, target)) {
    noteFailed = true;
    return error;
  }
  const int error = platform::ReplaceFileContents(target, bytes);
  EndBackupUnderWay(planner);
  return error;
}

BackupRead ReadBackup(const Planner& planner, const std::string& source) {
  BackupRead backup;
  std::string bytes;
  backup.error = ReadWholeFile(source, bytes);
  if (backup.error != 0) return backup;
  backup.file = std::make_shared<const platform::IniDocument>(std::move(bytes));
  const DataFileReading reading = ReadDataFileLines(backup.file);
  // The restore replaces the file the name leads to: a link under the name stays.
  const DataPath path = OpenedDataFile(planner) != planner.DataFile && IsLink(planner.DataFile)
                            ? DataPath::LinkToFile
                            : DataPath::File;
  backup.refusal = RefusalToOpen(reading, path);
  const std::optional<std::string_view> projects =
      backup.file->Value(EncodeIniText(kParamSection), EncodeIniText("Projet"));
  backup.otherFormat =
      (backup.refusal && backup.refusal->kind == OpeningRefusal::Kind::Foreign) ||
      (reading.damaged.empty() && (!projects || projects->empty()));
  return backup;
}

int RestoreDataFile(Planner& planner, const std::string& bytes) {
  std::string told;
  int held = -1;
  const int error = platform::UpdateIniFile(
      OpenedDataFile(planner),
      [&](const std::shared_ptr<const platform::IniDocument>& current, std::string& text) {
        const FoundFile found = FoundDataFile(planner, *current);
        if (IsAnotherProgramsFile(found)) {
          if (int error = KeepFoundDataFile(planner, found, current->Text(),
                                            "La sauvegarde a été restaurée à sa place.", told)) {
            return error;
          }
        }
        text = bytes;
        return 0;
      },
      nullptr, nullptr, planner.HeldData ? &held : nullptr);
  if (error != 0) return error;
  if (planner.FileLock.Held()) {
    planner.FileLock.HoldDataFile(held);
  } else if (held >= 0) {
    ::close(held);
  }
  if (!told.empty()) TellAboutDataFile(planner, told);
  return 0;
}

int DeleteDataFile(Planner& planner) {
  const std::string& path = OpenedDataFile(planner);
  std::string told;
  std::shared_ptr<const platform::IniDocument> checked;
  if (planner.HeldData) {
    int error = 0;
    checked = platform::ReadIniFile(path, error);
    // What cannot be read cannot be kept.
    if (error != 0) return error;
    const FoundFile found = FoundDataFile(planner, *checked);
    if (IsAnotherProgramsFile(found)) {
      if (int error = KeepFoundDataFile(planner, found, checked->Text(),
                                        "Il a été supprimé avec les données.", told)) {
        return error;
      }
    }
  }
  const std::vector<Link> links = LinksToData(planner);
  // Once a link is gone, no start reaches the file or what is set aside beside it: the note
  // leads there until nothing is left.  Without it, a kill could leave the data there for good.
  if (!links.empty()) {
    std::vector<std::string> paths;
    for (const Link& link : links) paths.push_back(link.path);
    if (int error = NoteDeletionUnderWay(planner, path, paths)) {
      if (!told.empty()) TellAboutDataFile(planner, told);
      return error;
    }
  }
  bool asideLeft = false;
  const int error = RemoveDataAndLinks(planner, links, checked.get(), told, asideLeft);
  if (!links.empty() && !asideLeft) EndDeletionUnderWay(planner);
  // What was kept is told, whether the deletion went through or not.
  if (!told.empty()) TellAboutDataFile(planner, told);
  return error;
}

}  // namespace store
