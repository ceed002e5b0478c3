#include "app/store/whole_data_file.h"

#include <unistd.h>

#include <filesystem>

#include "app/store/data_file.h"
#include "app/store/unfinished_backup.h"
#include "platform/atomic_file.h"
#include "platform/ini_file.h"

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

// What a backup holds.
int BackupContents(Planner& planner, std::string& bytes) {
  if (!planner.HeldData) return ReadWholeFile(OpenedDataFile(planner), bytes);
  if (!planner.UnwrittenValues.empty() ||
      FoundDataFile(planner, *platform::ReadIniFile(OpenedDataFile(planner))) !=
          FoundFile::Held) {
    // A failure is told as at any write; the backup holds the data all the same.
    WriteDataFile(planner, {});
  }
  bytes = HeldDataText(planner);
  return 0;
}

}  // namespace

bool HasDataFile(const Planner& planner) {
  if (planner.HeldData) return planner.HeldDataIdentity || !planner.UnwrittenValues.empty();
  std::error_code unreadable;
  return std::filesystem::exists(OpenedDataFile(planner), unreadable) || unreadable;
}

int BackupDataFile(Planner& planner, const std::string& target) {
  std::string bytes;
  if (int error = BackupContents(planner, bytes)) return error;
  RemoveUnfinishedBackup(planner);
  NoteBackupUnderWay(planner, target);
  const int error = platform::ReplaceFileContents(target, bytes);
  EndBackupUnderWay(planner);
  return error;
}

int RestoreDataFile(Planner& planner, const std::string& source) {
  std::string bytes;
  if (int error = ReadWholeFile(source, bytes)) return error;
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
  if (planner.HeldData) {
    int error = 0;
    const std::shared_ptr<const platform::IniDocument> current =
        platform::ReadIniFile(path, error);
    // What cannot be read cannot be kept.
    if (error != 0) return error;
    const FoundFile found = FoundDataFile(planner, *current);
    if (IsAnotherProgramsFile(found)) {
      if (int error = KeepFoundDataFile(planner, found, current->Text(),
                                        "Il a été supprimé avec les données.", told)) {
        return error;
      }
    }
  }
  std::error_code removal;
  std::filesystem::path link;
  if (path != planner.DataFile &&
      std::filesystem::is_symlink(std::filesystem::symlink_status(planner.DataFile, removal))) {
    link = std::filesystem::read_symlink(planner.DataFile, removal);
    if (!removal) std::filesystem::remove(planner.DataFile, removal);
    if (removal) return removal.value();
  }
  std::filesystem::remove(path, removal);
  if (removal) {
    // Without its link the data would still be there, but the next start a first run's.
    std::error_code ignored;
    if (!link.empty()) std::filesystem::create_symlink(link, planner.DataFile, ignored);
    return removal.value();
  }
  if (!told.empty()) TellAboutDataFile(planner, told);
  return 0;
}

}  // namespace store
