// A SQLite file system for a child process that is about to die: it passes everything to the
// real one, counts the steps SQLite takes on disk (opening, writing, truncating, syncing,
// deleting a file), and before a chosen step ends the process the way a kill or a power cut
// would.
//
// A kill leaves the files as they are. A power cut also loses whatever was not made lasting:
// every write to a file since its last sync, and every file made or deleted since the folder
// was last synced (SQLite syncs it when a new journal is first synced, and after deleting a
// journal when asked to). The dying child puts the files in that state itself before it ends.
#pragma once

namespace wl::testing {

enum class Cut { Kill, PowerLoss };

// Exit status of a child cut in the middle, and of one whose work was all done before the cut.
inline constexpr int kCutMidway = 99;
inline constexpr int kCutAfterward = 100;

// Makes the cutting file system SQLite's default in this process; the cut comes before step
// number `cutBefore` (counted from 0), never when it is negative.
void installCuttingVfs(long cutBefore, Cut how);
// The cut, now: the child ends with kCutAfterward.
[[noreturn]] void cutAfterward();

}  // namespace wl::testing
