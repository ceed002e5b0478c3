#include "app/store/unfinished_backup.h"

#include <cstdio>

#include "app/store/system_error_text.h"
#include "platform/atomic_file.h"

namespace store {

namespace {

constexpr const char* kNoteName = "sauvegarde.en-cours";

// A path is all a note holds.
constexpr std::size_t kMaxNoteSize = 64 * 1024;

}  // namespace

std::string UnfinishedBackupNotePath(const Planner& planner) {
  return planner.DataFolder + "/" + kNoteName;
}

int NoteBackupUnderWay(const Planner& planner, const std::string& target) {
  if (planner.DataFolder.empty()) return 0;
  return platform::ReplaceOwnFile(UnfinishedBackupNotePath(planner), target);
}

void EndBackupUnderWay(const Planner& planner) {
  if (!planner.DataFolder.empty()) std::remove(UnfinishedBackupNotePath(planner).c_str());
}

std::optional<std::string> RemoveUnfinishedBackup(const Planner& planner) {
  if (planner.DataFolder.empty()) return std::nullopt;
  platform::RemoveLeftTemporaries(planner.DataFolder, kNoteName);
  std::string target;
  if (platform::ReadOwnFile(UnfinishedBackupNotePath(planner), kMaxNoteSize, target) != 0) {
    return std::nullopt;
  }
  std::string failed;
  const int error = target.empty() ? 0 : platform::RemoveLeftTemporaries(target, failed);
  if (error != 0) {
    return "Une sauvegarde interrompue a laissé une copie inachevée des données qui n'a pas pu "
           "être supprimée :\n" + failed + "\nCause : " + SystemErrorText(error) +
           "\nCe n'est pas une sauvegarde : vous pouvez la supprimer.";
  }
  EndBackupUnderWay(planner);
  return std::nullopt;
}

}  // namespace store
