/*
 * Keeps each under-way note as a file in the data folder named after its operation, written whole
 * through ReplaceOwnFile and read back within a size limit.
 */
#include "app/store/under_way_note.h"

#include <cstdio>

#include "platform/atomic_file.h"

namespace store {

namespace {

// Paths are all a note holds.
constexpr std::size_t kMaxNoteSize = 64 * 1024;

}  // namespace

std::string UnderWayNotePath(const Planner& planner, const char* name) {
  return planner.DataFolder + "/" + name;
}

int NoteUnderWay(const Planner& planner, const char* name, std::string_view what) {
  // With no data folder set, nothing is noted and 0 lets the operation go on.
  if (planner.DataFolder.empty()) return 0;
  return platform::ReplaceOwnFile(UnderWayNotePath(planner, name), what);
}

void EndUnderWay(const Planner& planner, const char* name) {
  if (!planner.DataFolder.empty()) std::remove(UnderWayNotePath(planner, name).c_str());
}

std::optional<std::string> ReadUnderWay(const Planner& planner, const char* name) {
  if (planner.DataFolder.empty()) return std::nullopt;
  // Temporaries that a cut-short write of the note left are removed first.
  platform::RemoveLeftTemporaries(planner.DataFolder, name);
  std::string what;
  // A missing or unreadable note gives nothing.
  if (platform::ReadOwnFile(UnderWayNotePath(planner, name), kMaxNoteSize, what) != 0) {
    return std::nullopt;
  }
  return what;
}

}  // namespace store
