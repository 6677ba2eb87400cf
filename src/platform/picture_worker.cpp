#include "platform/picture_worker.h"

#include <utility>

#include "platform/terminal_guard.h"

namespace satwatch {

PictureWorker::~PictureWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool PictureWorker::Start(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (started_) return false;
    job_ = std::move(job);
    started_ = true;
    finished_ = false;
  }
  // The thread starts with the first job: a program that never shows a
  // picture has none.
  if (!thread_.joinable()) {
    // Started with the terminal's signals blocked, so that none is ever
    // handled on it, not even before its first instruction.
    const TerminalSignalsBlocked blocked;
    thread_ = std::thread(&PictureWorker::Run, this);
  }
  changed_.notify_all();
  return true;
}

bool PictureWorker::TakeFinished() {
  std::lock_guard lock(mutex_);
  if (!started_ || !finished_) return false;
  started_ = finished_ = false;
  return true;
}

bool PictureWorker::Busy() const {
  std::lock_guard lock(mutex_);
  return started_;
}

void PictureWorker::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !started_ || finished_; });
  started_ = finished_ = false;
}

void PictureWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || (started_ && !finished_ && job_); });
    if (stopping_) return;
    std::function<void()> job = std::move(job_);
    job_ = nullptr;
    lock.unlock();
    job();
    lock.lock();
    finished_ = true;
    changed_.notify_all();
  }
}

}  // namespace satwatch
