// A backup is copied into a temporary file beside its target, which takes the target's name
// once whole.  A program killed in between leaves that temporary, as large as the data
// file, in a folder of the user's choosing: while the copy is under way the data folder
// notes the target ("sauvegarde.en-cours"), so that the next start, or the next backup,
// removes what it left.
#pragma once

#include <optional>
#include <string>

#include "app/store/planner.h"

namespace store {

// The note's path, in the data folder.
std::string UnfinishedBackupNotePath(const Planner& planner);

// Notes that a backup to `target` is under way.  0, else the errno of the failure: the
// backup must not go on, as nothing would remove what a kill left of it.
int NoteBackupUnderWay(const Planner& planner, const std::string& target);

// The backup noted is finished, or failed without leaving anything: the note goes.
void EndBackupUnderWay(const Planner& planner);

// Removes what a backup killed before its end left beside its target, and the note.
// Nothing when all of it went, else what the user is told: what stays, and why.  The note
// then stays too, for the next start to try again.
std::optional<std::string> RemoveUnfinishedBackup(const Planner& planner);

}  // namespace store
