#pragma once
// The desktop program's start-up, from the command line to the message loop:
//   sagrespi <launch marker> <user>
// With the user "vuraro" the package information window comes first. The
// main window then checks the marker; its first show opens the database and
// makes the one-time corrections.

#include <QStringList>

// Exit codes of the desktop program.
enum DesktopExit : int { ExitOk = 0, ExitNotLaunchedBySuite = 1, ExitDatabaseMissing = 2 };

// Runs the program with `arguments` (position 0 the program itself) and
// returns its exit code. `runLoop` false returns once the main window is
// shown (tests), with ExitOk when it opened normally.
int runDesktop(const QStringList& arguments, bool runLoop = true);
