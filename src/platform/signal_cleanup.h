#pragma once
// While a batch command writes its output, a signal that ends the program
// (Ctrl+C, kill, a closed terminal) first removes the writers' temporary
// files, then ends the program as the signal would have.

namespace satwatch {

class TemporaryFilesRemovedOnSignals {
 public:
  TemporaryFilesRemovedOnSignals();
  ~TemporaryFilesRemovedOnSignals();
  TemporaryFilesRemovedOnSignals(const TemporaryFilesRemovedOnSignals&) = delete;
  TemporaryFilesRemovedOnSignals& operator=(const TemporaryFilesRemovedOnSignals&) = delete;
};

}  // namespace satwatch
