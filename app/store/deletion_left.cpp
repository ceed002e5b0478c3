#include "app/store/deletion_left.h"

#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "app/store/damaged_data_file.h"
#include "app/store/data_file.h"
#include "app/store/system_error_text.h"
#include "app/store/under_way_note.h"
#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "platform/link_removal.h"

namespace store {

namespace {

// Names a deletion through links under way: the file, then the links that led to it, first
// to last.
constexpr const char* kDeletionNote = "suppression.en-cours";
// Names the copies that starts kept of what deletions left.
constexpr const char* kCopiesNote = "suppression.copies";

// The paths of a note, each ended by a null character, which no path holds.
std::string JoinedPaths(const std::vector<std::string>& paths) {
  std::string note;
  for (const std::string& path : paths) note += path + '\0';
  return note;
}

std::vector<std::string> NotedPaths(const Planner& planner, const char* name) {
  const std::optional<std::string> note = ReadUnderWay(planner, name);
  std::vector<std::string> paths;
  if (!note) return paths;
  for (std::size_t start = 0, end; (end = note->find('\0', start)) != std::string::npos;
       start = end + 1) {
    paths.push_back(note->substr(start, end - start));
  }
  return paths;
}

std::string ParagraphBreak(const std::string& told) { return told.empty() ? "" : "\n\n"; }

// Keeps `bytes`, which a deletion left, as a copy, unless a copy kept before holds them (a
// start killed before it removed what it kept), and notes it before anything of what it holds
// is removed.  0 with `copy` its name, else the errno of the failure: no new copy stands.
int KeepCopyOfLeft(const Planner& planner, const std::string& bytes, std::string& copy) {
  std::vector<std::string> copies = NotedPaths(planner, kCopiesNote);
  for (const std::string& kept : copies) {
    std::string held;
    if (platform::ReadOwnFile(kept, platform::kMaxIniFileSize, held) == 0 && held == bytes) {
      copy = kept;
      return 0;
    }
  }
  if (int error = KeepChangedFile(planner, bytes, planner.Clock->UtcNow(), copy)) return error;
  copies.push_back(copy);
  if (int error = NoteUnderWay(planner, kCopiesNote, JoinedPaths(copies))) {
    std::remove(copy.c_str());
    return error;
  }
  return 0;
}

// Whether `aside`, a link of the way to `file` set aside, is the deletion's own: a link that
// leads to the file, or to nothing once it is gone.
bool LeadsToFileOrNowhere(const std::string& aside, const std::string& file) {
  std::error_code unreached;
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(aside, unreached))) {
    return false;
  }
  return std::filesystem::equivalent(aside, file, unreached) ||
         !std::filesystem::exists(aside, unreached);
}

void TellLinkReplaced(const std::string& link, platform::LinkRemoval removal,
                      std::string& told) {
  told += ParagraphBreak(told) +
          "Un autre programme a remplacé ce lien vers les données pendant leur suppression :\n" +
          link +
          (removal == platform::LinkRemoval::Kept
               ? "\nCe qu'il y a mis est gardé à sa place."
               : "\nCe qu'il y a mis est gardé sous ce nom : " + platform::LinkAsidePath(link));
}

// What a start killed in the midst of removing `links` left aside under their aside names
// goes, or goes back.  False when another program's entry stays aside: `told` says so.
bool SettleLinksAside(const std::vector<std::string>& links, const std::string& file,
                      std::string& told) {
  bool settled = true;
  for (const std::string& link : links) {
    int error = 0;
    const platform::LinkRemoval removal = platform::SettleLinkAside(
        link, [&](const std::string& aside) { return LeadsToFileOrNowhere(aside, file); },
        error);
    if (removal == platform::LinkRemoval::KeptAside) TellLinkReplaced(link, removal, told);
    settled = settled && removal != platform::LinkRemoval::KeptAside && error == 0;
  }
  return settled;
}

// Removes `file`, of which a copy holds `kept`: moved aside first unless it is aside already
// (`setAside`), so that what is removed is what was kept, and a save another program made
// meanwhile is kept too.  0, else the errno of the failure: the file stays.
int RemoveKeptFile(const Planner& planner, const std::string& file, const std::string& kept,
                   bool setAside, std::string& told) {
  const std::string aside = setAside ? file : platform::SetAsidePath(file);
  if (!setAside) {
    if (const int error = platform::RenameWithoutReplacing(file, aside)) {
      return error == ENOENT ? 0 : error;
    }
    std::string moved;
    int error = platform::ReadOwnFile(aside, platform::kMaxIniFileSize, moved);
    std::string copy;
    if (error == 0 && moved != kept && (error = KeepCopyOfLeft(planner, moved, copy)) == 0) {
      told += "\nUn autre programme l'a enregistré entre-temps ; ce qu'il y a mis est gardé : " +
              copy;
    }
    if (error != 0) {
      platform::RenameWithoutReplacing(aside, file);
      return error;
    }
  }
  return ::unlink(aside.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

// Keeps `file`, which a deletion cut short left, as a copy (it holds the data deleted or
// another program's save of that instant), then removes the links of `links` that lead to
// it, first to last, and the file; `told` says so.  False when some of it stays where it is:
// the next start tries again.
bool KeepLeftByDeletion(const Planner& planner, const std::string& file,
                        const std::vector<std::string>& links, bool setAside,
                        std::string& told) {
  const auto isOwn = [&](std::size_t, const std::string& aside) {
    return LeadsToFileOrNowhere(aside, file);
  };
  std::string bytes;
  int error = platform::ReadOwnFile(file, platform::kMaxIniFileSize, bytes);
  std::size_t failed = 0;
  // A link holds nothing of its own; with the file gone, the links that led to it go.
  if (error == ELOOP) return true;
  if (error == ENOENT) return RemoveListedLinks(links, isOwn, told, failed) == 0;
  std::string copy;
  if (error == 0) error = KeepCopyOfLeft(planner, bytes, copy);
  told += ParagraphBreak(told) +
          "Une suppression des données interrompue a laissé ce fichier :\n" + file +
          "\nIl tient les données supprimées ou l'enregistrement qu'un autre programme y a "
          "fait à cet instant.";
  if (error != 0) {
    told += "\nIl n'a pas pu être gardé en copie et reste à sa place.\nCause : " +
            SystemErrorText(error);
    return false;
  }
  told += "\nIl est gardé : " + copy;
  std::string replaced;
  error = RemoveListedLinks(links, isOwn, replaced, failed);
  if (error == 0) error = RemoveKeptFile(planner, file, bytes, setAside, told);
  if (error != 0) {
    told += "\nIl n'a pas pu être supprimé et reste à sa place.\nCause : " +
            SystemErrorText(error);
  }
  told += ParagraphBreak(replaced) + replaced;
  return error == 0;
}

std::optional<std::string> Notice(const std::string& told) {
  return told.empty() ? std::nullopt : std::optional<std::string>(told);
}

}  // namespace

int NoteDeletionUnderWay(const Planner& planner, const std::string& file,
                         const std::vector<std::string>& links) {
  std::vector<std::string> paths = {file};
  paths.insert(paths.end(), links.begin(), links.end());
  return NoteUnderWay(planner, kDeletionNote, JoinedPaths(paths));
}

void EndDeletionUnderWay(const Planner& planner) { EndUnderWay(planner, kDeletionNote); }

int RemoveListedLinks(const std::vector<std::string>& links,
                      const std::function<bool(std::size_t i, const std::string& aside)>& isListed,
                      std::string& told, std::size_t& failed) {
  for (std::size_t i = 0; i < links.size(); ++i) {
    int error = 0;
    const platform::LinkRemoval removal = platform::RemoveCheckedLink(
        links[i], [&](const std::string& aside) { return isListed(i, aside); }, error);
    if (removal == platform::LinkRemoval::Kept || removal == platform::LinkRemoval::KeptAside) {
      TellLinkReplaced(links[i], removal, told);
    }
    if (error != 0) {
      failed = i;
      return error;
    }
  }
  return 0;
}

std::optional<std::string> KeepDataSetAside(const Planner& planner, bool& kept) {
  std::string told;
  kept = KeepLeftByDeletion(planner, platform::SetAsidePath(OpenedDataFile(planner)), {}, true,
                            told);
  return Notice(told);
}

std::optional<std::string> KeepDataLeftByDeletion(const Planner& planner) {
  std::vector<std::string> paths = NotedPaths(planner, kDeletionNote);
  if (paths.empty()) return std::nullopt;
  std::string told;
  std::error_code unreached;
  // Where the data file's name still leads to the file, no link was removed: the deletion
  // changed nothing, and what it set aside there is KeepDataSetAside's.
  if (paths[0].empty() ||
      std::filesystem::equivalent(paths[0], OpenedDataFile(planner), unreached)) {
    EndDeletionUnderWay(planner);
    return std::nullopt;
  }
  const std::string file = paths[0];
  paths.erase(paths.begin());
  const bool settled = SettleLinksAside(paths, file, told);
  const bool asideKept = KeepLeftByDeletion(planner, platform::SetAsidePath(file), {}, true, told);
  if (KeepLeftByDeletion(planner, file, paths, false, told) && asideKept && settled) {
    EndDeletionUnderWay(planner);
  }
  return Notice(told);
}

std::optional<std::string> TellDeletionCopies(const Planner& planner,
                                              const std::string& toldAlready) {
  const std::vector<std::string> noted = NotedPaths(planner, kCopiesNote);
  std::vector<std::string> standing;
  std::string told;
  for (const std::string& copy : noted) {
    std::error_code unreadable;
    if (!std::filesystem::exists(std::filesystem::symlink_status(copy, unreadable))) continue;
    standing.push_back(copy);
    // Named at the end of a line, so that the copy "…-2" is not taken for "…".
    if ((toldAlready + "\n").find(copy + "\n") != std::string::npos) continue;
    told += ParagraphBreak(told) +
            "Une suppression des données interrompue a laissé une copie de ce qu'elle "
            "supprimait :\n" + copy +
            "\nElle est gardée tant que vous ne la supprimez pas.";
  }
  if (standing.empty()) {
    EndUnderWay(planner, kCopiesNote);
  } else if (standing.size() < noted.size()) {
    NoteUnderWay(planner, kCopiesNote, JoinedPaths(standing));
  }
  return Notice(told);
}

}  // namespace store
