// The data file as a whole, as the settings dialog backs it up, restores a backup in its
// place and deletes it.  Like every write of the store, each works on the data this planner
// holds, at the path resolved at the start: a file that another program removed, replaced
// (by a link too) or changed in place since is kept beside the data file and the user told,
// never copied into a backup nor written through.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/store/damaged_data_file.h"
#include "app/store/planner.h"
#include "platform/ini_document.h"

namespace store {

// Whether there is a data file to back up: one this planner holds, or, for one that did not
// start, a file under its path (a path whose state cannot be read counts as one: the backup
// then tells what stands in its way).
bool HasDataFile(const Planner& planner);

// Replaces `target` as a whole (its links followed: the user named it) with what this planner
// holds.  When another program removed, replaced or changed the data file, or values wait,
// the data file is written first, and a failure told as such: the backup holds the data all
// the same.  A backup killed before its end leaves what RemoveUnfinishedBackup removes: it
// is not made when the note that names it cannot be written (`noteFailed` set).  0, else
// the errno of the failure: `target` is then as it was.
int BackupDataFile(Planner& planner, const std::string& target, bool& noteFailed);

// A backup as a restore reads it: once, its links followed, and judged as the next start
// will judge the data file that these bytes become: it is restored exactly when that start
// would open it.
struct BackupRead {
  std::shared_ptr<const platform::IniDocument> file;  // its bytes, read once
  int error = 0;  // the errno of its read (EFBIG: too large to load); nothing else is judged
  // Not the planner's data: a file the next start would refuse as another program's, or one
  // it reads whole without a PARAM "Projet" value.  A damaged backup is the start's check's
  // alone to judge: its damaged lines may hold that term, cut or garbled.
  bool otherFormat = false;
  std::optional<OpeningRefusal> refusal;  // why the next start would refuse it
};
BackupRead ReadBackup(const Planner& planner, const std::string& source);

// Puts `bytes`, a backup that ReadBackup read and found fit, in place of the data file, byte
// for byte: the entry under the path resolved at the start is replaced, a link found there
// never followed, and a file another program left there is kept beside it and told.  0,
// else the errno of the failure, which lies with the data file, not the backup: the data
// file is then as it was.
int RestoreDataFile(Planner& planner, const std::string& bytes);

// Removes the data this planner used: the file resolved at the start, after the links that
// led to it from the data file's name, first to last, so that a deletion cut short leaves
// no link leading nowhere.  A file another program left there is kept beside it and told
// first; the file is then moved aside, so that what is removed is what was checked (another
// program's save landing meanwhile is kept too), and each link is removed only while it is
// still the link listed, leading where it led: what another program put in its place stays
// and is told.  Through links, a note in the data folder names the file and the links while
// they are removed, for KeepDataLeftByDeletion: the deletion is refused when it cannot be
// written.  0, else the errno of the failure: the file then stays, and the links that led to
// it; what was kept is told either way.
int DeleteDataFile(Planner& planner);

}  // namespace store
