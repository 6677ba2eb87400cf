#include "platform/signal_cleanup.h"

#include <signal.h>

#include <array>

#include "platform/atomic_file_writer.h"

namespace satwatch {
namespace {

// Every sent signal whose default action ends the program: a closed pipe
// (a listing into `head`), an alarm, the user signals, a file grown beyond
// `ulimit -f` end it as surely as Ctrl+C.
constexpr std::array<int, 13> kEndingSignals{SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE,
                                             SIGALRM,   SIGUSR1, SIGUSR2, SIGXFSZ, SIGXCPU,
                                             SIGVTALRM, SIGPROF, SIGABRT};

// The handlers in place before ours, put back when the command's writing ends.
std::array<struct sigaction, kEndingSignals.size()> previous{};

// Only async-signal-safe calls: unlink in the writer, then the default action.
void RemoveAndEnd(int signal) {
  AtomicFileWriter::RemoveTemporaryFilesNow();
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

}  // namespace

TemporaryFilesRemovedOnSignals::TemporaryFilesRemovedOnSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveAndEnd;
  sigemptyset(&action.sa_mask);
  for (int signal : kEndingSignals) sigaddset(&action.sa_mask, signal);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], nullptr, &previous[i]);
    // A signal the caller ignores (nohup) stays ignored.
    if (previous[i].sa_handler == SIG_IGN) continue;
    sigaction(kEndingSignals[i], &action, nullptr);
  }
}

TemporaryFilesRemovedOnSignals::~TemporaryFilesRemovedOnSignals() {
  // The handlers go back as they were, not to the default: a signal arriving
  // meanwhile is held until all of them are back.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    struct sigaction now {};
    sigaction(kEndingSignals[i], nullptr, &now);
    if (now.sa_handler == RemoveAndEnd) sigaction(kEndingSignals[i], &previous[i], nullptr);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace satwatch
