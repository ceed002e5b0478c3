// The locks of the system as the tests of this program have them behave: as the system
// grants them, or as a file system that grants an exclusive lock only through a descriptor
// open for writing (flock on an NFS client: EBADF), or one that grants none but on the lock
// files (ENOLCK).  Every flock of the test program passes through it.
#pragma once

enum class FlockRule { System, ExclusiveNeedsWriting, OnlyOnLockFiles };

// The rule in force for the whole process; System unless a test sets another.
FlockRule& InterposedFlockRule();
