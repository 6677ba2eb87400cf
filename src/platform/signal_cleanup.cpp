#include "platform/signal_cleanup.h"

#include <signal.h>

#include <array>

#include "platform/atomic_file_writer.h"

namespace satwatch {
namespace {

constexpr std::array<int, 4> kEndingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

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
  for (int signal : kEndingSignals) {
    struct sigaction before {};
    sigaction(signal, nullptr, &before);
    // A signal the caller ignores (nohup) stays ignored.
    if (before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

TemporaryFilesRemovedOnSignals::~TemporaryFilesRemovedOnSignals() {
  for (int signal : kEndingSignals) {
    struct sigaction before {};
    sigaction(signal, nullptr, &before);
    if (before.sa_handler != RemoveAndEnd) continue;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
  }
}

}  // namespace satwatch
