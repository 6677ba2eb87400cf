#pragma once
// One job at a time on a thread of its own: the presenter turns a picture
// into symbol cells or pixel-protocol bytes there, so that the loop that
// polls the keys never waits for a conversion. The caller hands over what
// the job reads before Start and reads what it wrote only after TakeFinished
// (or Wait); the handover is what orders the two threads.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace satwatch {

class PictureWorker {
 public:
  PictureWorker() = default;
  ~PictureWorker();
  PictureWorker(const PictureWorker&) = delete;
  PictureWorker& operator=(const PictureWorker&) = delete;

  // Runs job on the worker thread; false, and nothing started, while the
  // previous job is running or its end has not been taken.
  bool Start(std::function<void()> job);
  // True, once, when the job started last has finished.
  bool TakeFinished();
  // A job started and its end not yet taken.
  bool Busy() const;
  // Blocks until the running job has finished and forgets its end: for
  // leaving a display, never in a pass.
  void Wait();

 private:
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;
  bool started_ = false;   // a job was handed over and its end not taken
  bool finished_ = false;  // ... and it has run
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace satwatch
