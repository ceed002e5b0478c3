/*
 * Keeps a note in the data folder that names a backup's target while its copy runs, and later
 * removes what such a copy left beside that target. Every function here passes the same note name
 * to the under-way note helpers, so noting, reading and ending all refer to one note.
 */
#include "app/store/unfinished_backup.h"

#include "app/store/system_error_text.h"
#include "app/store/under_way_note.h"
#include "platform/atomic_file.h"

namespace store {

namespace {

constexpr const char* kNoteName = "sauvegarde.en-cours";

}  // namespace

std::string UnfinishedBackupNotePath(const Planner& planner) {
  return UnderWayNotePath(planner, kNoteName);
}

int NoteBackupUnderWay(const Planner& planner, const std::string& target) {
  return NoteUnderWay(planner, kNoteName, target);
}

void EndBackupUnderWay(const Planner& planner) { EndUnderWay(planner, kNoteName); }

std::optional<std::string> RemoveUnfinishedBackup(const Planner& planner) {
  const std::optional<std::string> target = ReadUnderWay(planner, kNoteName);
  if (!target) return std::nullopt;
  std::string failed;
  // A note with an empty target removes nothing and counts as success (error 0).
  const int error = target->empty() ? 0 : platform::RemoveLeftTemporaries(*target, failed);
  if (error != 0) {
    return "Une sauvegarde interrompue a laissé une copie inachevée des données qui n'a pas pu "
           "être supprimée :\n" + failed + "\nCause : " + SystemErrorText(error) +
           "\nCe n'est pas une sauvegarde : vous pouvez la supprimer.";
  }
  // The note ends only after removal succeeded, so a failure leaves it for the next start to
  // retry.
  EndBackupUnderWay(planner);
  return std::nullopt;
}

}  // namespace store
