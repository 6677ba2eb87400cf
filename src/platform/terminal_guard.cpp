#include "platform/terminal_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/atomic_file_writer.h"

namespace satwatch {
namespace {

constexpr std::size_t kMaxRestoreBytes = 512;
// How long the restore waits for a terminal that takes no output: 20 x 50 ms.
constexpr int kMaxWaits = 20, kWaitMs = 50;

// Written only while no handler can run on it (armed flag off), read by handlers.
struct GuardState {
  int outFd = -1;
  int ttyFd = -1;
  termios saved{};
  char bytes[kMaxRestoreBytes] = {};
  std::size_t length = 0;
};
GuardState guard;
volatile std::sig_atomic_t armed = 0;
volatile std::sig_atomic_t resized = 0;
bool handlersInstalled = false;

constexpr int kFatalSignals[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                 SIGABRT, SIGBUS,  SIGFPE, SIGILL};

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
  for (int sig : kFatalSignals) {
    struct sigaction previous {};
    sigaction(sig, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;  // e.g. SIGHUP under nohup
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    // A second signal (a hangup right behind a termination) waits until the
    // terminal is restored.
    sigemptyset(&action.sa_mask);
    for (int other : kFatalSignals) sigaddset(&action.sa_mask, other);
    action.sa_flags = SA_RESETHAND;
    sigaction(sig, &action, nullptr);
  }
  std::atexit(OnExit);
}

}  // namespace

void ArmTerminalGuard(int outFd, int ttyFd, const termios& saved, const std::string& restoreBytes) {
  armed = 0;
  guard.outFd = outFd;
  guard.ttyFd = ttyFd;
  guard.saved = saved;
  guard.length = std::min(restoreBytes.size(), kMaxRestoreBytes);
  std::memcpy(guard.bytes, restoreBytes.data(), guard.length);
  InstallHandlers();
  armed = 1;
}

void DisarmTerminalGuard() { armed = 0; }

void RestoreTerminalNow() {
  if (!armed) return;
  armed = 0;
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

void KeepTerminalSignalsOffThisThread() {
  sigset_t signals;
  sigemptyset(&signals);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH}) sigaddset(&signals, sig);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void InstallResizeHandler() {
  struct sigaction action {};
  action.sa_handler = OnResize;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a resize wakes the input wait
  sigaction(SIGWINCH, &action, nullptr);
}

bool TakeResizeFlag() {
  if (!resized) return false;
  resized = 0;
  return true;
}

}  // namespace satwatch
