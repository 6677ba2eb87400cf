#pragma once
// Puts the terminal back the way it was when the program ends in any way:
// a normal end, std::exit, any signal whose default action ends the program
// (termination, hangup, interrupt, quit, a broken pipe, an alarm, the user
// signals, a crash such as SIGSEGV or SIGABRT, ...). The signal handlers
// restore the terminal with async-signal-safe calls only (write and
// tcsetattr) and then let the signal take its default course, so a crash
// still dumps core and the exit status still names the signal.
//
// This is the one place with state at namespace scope: signal handlers can
// reach nothing else.

#include <signal.h>
#include <termios.h>

#include <string>

namespace satwatch {

// Records how to restore the terminal: the bytes to write to outFd (mouse
// reporting off, colours reset, cursor shown, alternate screen left) and the
// terminal modes of ttyFd saved before the program changed them. Installs the
// signal handlers and an exit handler the first time.
void ArmTerminalGuard(int outFd, int ttyFd, const termios& saved, const std::string& restoreBytes);
// Replaces the restoring bytes of the armed guard (once the display is
// known). A signal meanwhile restores with the old bytes or the new, never
// with none.
void SetTerminalGuardBytes(const std::string& restoreBytes);
// The terminal was restored the ordinary way; nothing more to do.
void DisarmTerminalGuard();
// Restores now if armed (async-signal-safe) and disarms. A call while
// another thread restores waits (a little) until that one is done.
void RestoreTerminalNow();

// While it lives, the calling thread blocks the signals that are sent to
// the program (termination, hangup, resize, alarms, the user signals, ...);
// it restores the thread's mask at the end. A thread started meanwhile
// inherits the mask from its first instruction: the handlers then run on the
// thread that draws, which no other write to the terminal can follow, and a
// resize wakes its input wait. The faults of a thread's own code (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL) stay unblocked, so that they still restore.
class TerminalSignalsBlocked {
 public:
  TerminalSignalsBlocked();
  ~TerminalSignalsBlocked();
  TerminalSignalsBlocked(const TerminalSignalsBlocked&) = delete;
  TerminalSignalsBlocked& operator=(const TerminalSignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

// Terminal size changes (SIGWINCH): the handler sets a flag that the
// presenter takes. Installed by the presenter before the curses library would
// install its own.
void InstallResizeHandler();
bool TakeResizeFlag();

}  // namespace satwatch
