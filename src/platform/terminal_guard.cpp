#include "platform/terminal_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/atomic_file_writer.h"

namespace satwatch {
namespace {

constexpr std::size_t kMaxRestoreBytes = 512;
// How long the restore waits for a terminal that takes no output: 20 x 50 ms.
constexpr int kMaxWaits = 20, kWaitMs = 50;
// How long a handler waits for a restore under way on another thread (a
// fault there while the drawing thread restores, or the other way round):
// 150 x 10 ms.
constexpr int kMaxRestoreWaits = 150;
constexpr long kRestoreWaitNs = 10'000'000;

// Two copies: a new one is written while the handlers can still read the
// other, then the handlers are pointed at it.
struct GuardState {
  int outFd = -1;
  int ttyFd = -1;
  termios saved{};
  char bytes[kMaxRestoreBytes] = {};
  std::size_t length = 0;
};
GuardState guards[2];
std::atomic<int> current{0};
// kDisarmed, kArmed, or kRestoring while one thread writes the restoring bytes.
enum : int { kDisarmed, kArmed, kRestoring };
std::atomic<int> state{kDisarmed};
static_assert(std::atomic<int>::is_always_lock_free, "used in signal handlers");
volatile std::sig_atomic_t resized = 0;
bool handlersInstalled = false;

// The signals whose default action ends the program: each restores first.
// The first six are the faults of a thread's own code.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
constexpr int kSentSignals[] = {
    SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGABRT,   SIGPIPE, SIGALRM,
    SIGUSR1,   SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

template <typename Visit>
void ForEachFatalSignal(Visit visit) {
  for (int sig : kFaultSignals) visit(sig);
  for (int sig : kSentSignals) visit(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) visit(sig);
}

extern "C" void OnFatalSignal(int sig) {
  RestoreTerminalNow();
  // A listing being written leaves no hidden temporary file behind.
  AtomicFileWriter::RemoveTemporaryFilesNow();
  // The handler was installed with SA_RESETHAND: the signal, raised again
  // (or the faulting instruction, run again), now takes its default action.
  raise(sig);
}

extern "C" void OnResize(int) { resized = 1; }

extern "C" void OnExit() { RestoreTerminalNow(); }

void InstallHandlers() {
  if (handlersInstalled) return;
  handlersInstalled = true;
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  // A second signal (a hangup right behind a termination) waits until the
  // terminal is restored.
  sigemptyset(&action.sa_mask);
  ForEachFatalSignal([&](int sig) { sigaddset(&action.sa_mask, sig); });
  action.sa_flags = SA_RESETHAND;
  ForEachFatalSignal([&](int sig) {
    struct sigaction previous {};
    if (sigaction(sig, nullptr, &previous) != 0) return;
    if (previous.sa_handler == SIG_IGN) return;  // e.g. SIGHUP under nohup
    sigaction(sig, &action, nullptr);
  });
  std::atexit(OnExit);
}

void WriteRestoringBytes(const GuardState& guard) {
  // Output left non-blocking (or a terminal slow to read) must not lose the
  // restoring bytes: a full terminal is waited for, a little.
  const int flags = fcntl(guard.outFd, F_GETFL);
  if (flags != -1 && (flags & O_NONBLOCK)) fcntl(guard.outFd, F_SETFL, flags & ~O_NONBLOCK);
  std::size_t done = 0;
  int waits = 0;
  while (done < guard.length) {
    const ssize_t n = write(guard.outFd, guard.bytes + done, guard.length - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN && waits++ < kMaxWaits) {
      pollfd descriptor{guard.outFd, POLLOUT, 0};
      poll(&descriptor, 1, kWaitMs);
      continue;
    }
    break;  // the terminal is gone (hangup)
  }
  while (tcsetattr(guard.ttyFd, TCSAFLUSH, &guard.saved) != 0 && errno == EINTR) {
  }
}

void CopyBytes(GuardState& guard, const std::string& restoreBytes) {
  guard.length = std::min(restoreBytes.size(), kMaxRestoreBytes);
  std::memcpy(guard.bytes, restoreBytes.data(), guard.length);
}

}  // namespace

void ArmTerminalGuard(int outFd, int ttyFd, const termios& saved, const std::string& restoreBytes) {
  // Written into the copy the handlers do not read; they read it from the
  // moment it is made current.
  const int next = 1 - current.load();
  GuardState& guard = guards[next];
  guard.outFd = outFd;
  guard.ttyFd = ttyFd;
  guard.saved = saved;
  CopyBytes(guard, restoreBytes);
  current.store(next);
  InstallHandlers();
  state.store(kArmed);
}

void SetTerminalGuardBytes(const std::string& restoreBytes) {
  const int next = 1 - current.load();
  guards[next] = guards[current.load()];
  CopyBytes(guards[next], restoreBytes);
  current.store(next);
}

void DisarmTerminalGuard() { state.store(kDisarmed); }

void RestoreTerminalNow() {
  int expected = kArmed;
  if (!state.compare_exchange_strong(expected, kRestoring)) {
    // Another thread is restoring: the program must not end before it is done.
    for (int i = 0; i < kMaxRestoreWaits && state.load() == kRestoring; ++i) {
      const timespec pause{0, kRestoreWaitNs};
      nanosleep(&pause, nullptr);
    }
    return;
  }
  WriteRestoringBytes(guards[current.load()]);
  state.store(kDisarmed);
}

TerminalSignalsBlocked::TerminalSignalsBlocked() {
  sigset_t signals;
  sigemptyset(&signals);
  for (int sig : kSentSignals) sigaddset(&signals, sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaddset(&signals, sig);
  sigaddset(&signals, SIGWINCH);
  pthread_sigmask(SIG_BLOCK, &signals, &previous_);
}

TerminalSignalsBlocked::~TerminalSignalsBlocked() {
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void InstallResizeHandler() {
  struct sigaction action {};
  action.sa_handler = OnResize;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a resize wakes the input wait (every other read and
  // write of the terminal goes on after EINTR).
  action.sa_flags = 0;
  sigaction(SIGWINCH, &action, nullptr);
}

bool TakeResizeFlag() {
  if (!resized) return false;
  resized = 0;
  return true;
}

}  // namespace satwatch
