// The locks of the system as the tests of this program have them behave: as the system
// grants them, or as a file system that grants an exclusive lock only through a descriptor
// open for writing (flock on an NFS client: EBADF), or one that grants none but on the lock
// files, none on them alone, or none at all (InterposedFlockError: ENOLCK, as NFS without
// its lock service, or EOPNOTSUPP, as some FUSE file systems).  Every flock of the test
// program passes through it.
#pragma once

#include <functional>

enum class FlockRule { System, ExclusiveNeedsWriting, OnlyOnLockFiles, NoneOnLockFiles, None };

// The rule in force for the whole process; System unless a test sets another.
FlockRule& InterposedFlockRule();
// The errno of a lock the rule refuses; ENOLCK unless a test sets another.
int& InterposedFlockError();

// Run once, at the next flock of the process, before it: another program's doing at that
// point of the work.
std::function<void()>& BeforeNextFlock();
