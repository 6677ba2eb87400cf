#pragma once
// Puts the terminal back the way it was when the program ends in any way:
// a normal end, std::exit, a termination signal (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT) or a crash (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL). The signal
// handlers restore the terminal with async-signal-safe calls only (write and
// tcsetattr) and then let the signal take its default course, so a crash still
// dumps core and the exit status still names the signal.
//
// This is the one place with state at namespace scope: signal handlers can
// reach nothing else.

#include <termios.h>

#include <string>

namespace satwatch {

// Records how to restore the terminal: the bytes to write to outFd (mouse
// reporting off, colours reset, cursor shown, alternate screen left) and the
// terminal modes of ttyFd saved before the program changed them. Installs the
// signal handlers and an exit handler the first time.
void ArmTerminalGuard(int outFd, int ttyFd, const termios& saved, const std::string& restoreBytes);
// The terminal was restored the ordinary way; nothing more to do.
void DisarmTerminalGuard();
// Restores now if armed (async-signal-safe) and disarms.
void RestoreTerminalNow();

// Keeps the termination, hangup and resize signals off the calling thread,
// for threads the program starts besides the one that draws: the handlers
// then run on the drawing thread, which no other write to the terminal can
// follow, and a resize wakes its input wait.
void KeepTerminalSignalsOffThisThread();

// Terminal size changes (SIGWINCH): the handler sets a flag that the
// presenter takes. Installed by the presenter before the curses library would
// install its own.
void InstallResizeHandler();
bool TakeResizeFlag();

}  // namespace satwatch
