// A point of the work where another program steps in: just before the test program renames
// a file.  Every rename of the test program passes through it.
#pragma once

#include <functional>
#include <string>

// Run once, before the next rename of the file `from`, with no rename of its own passing
// through it: another program's doing at that point of the work.
void BeforeNextRenameOf(const std::string& from, std::function<void()> doing);
