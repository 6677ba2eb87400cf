// The presenter's worker thread: one job at a time, refused while one runs,
// its end taken once, and nothing on the caller's side waiting for it.

#include "platform/picture_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace satwatch {
namespace {

TEST(PictureWorker, RunsOneJobAtATimeOnItsOwnThreadAndHandsItsEndOverOnce) {
  PictureWorker worker;
  EXPECT_FALSE(worker.Busy());
  EXPECT_FALSE(worker.TakeFinished());

  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<std::thread::id> ranOn;
  int result = 0;
  ASSERT_TRUE(worker.Start([&] {
    ranOn.set_value(std::this_thread::get_id());
    released.wait();  // held until the test lets go
    result = 42;
  }));
  EXPECT_NE(ranOn.get_future().get(), std::this_thread::get_id());
  // The job is held: the caller goes on, a second job is refused.
  EXPECT_TRUE(worker.Busy());
  EXPECT_FALSE(worker.TakeFinished());
  bool secondRan = false;
  EXPECT_FALSE(worker.Start([&] { secondRan = true; }));

  release.set_value();
  worker.Wait();
  EXPECT_EQ(result, 42);
  EXPECT_FALSE(secondRan);
  EXPECT_FALSE(worker.Busy());
  EXPECT_FALSE(worker.TakeFinished()) << "Wait took the end";

  // A next job runs; its end is taken once, and then a third may start.
  ASSERT_TRUE(worker.Start([&] { result = 7; }));
  while (!worker.TakeFinished()) std::this_thread::yield();
  EXPECT_EQ(result, 7);
  EXPECT_FALSE(worker.TakeFinished());
  EXPECT_FALSE(worker.Busy());
  ASSERT_TRUE(worker.Start([&] { result = 8; }));
  worker.Wait();
  EXPECT_EQ(result, 8);
}

// A worker that goes away while its job runs waits for the job's end: the
// job never outlives what it works on.
TEST(PictureWorker, StopsWithAJobUnderWay) {
  std::promise<void> started, release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> jobEnded{false};
  auto worker = std::make_unique<PictureWorker>();
  ASSERT_TRUE(worker->Start([&] {
    started.set_value();
    released.wait();  // held until the test lets go
    jobEnded = true;
  }));
  started.get_future().wait();  // under way
  std::future<bool> stopped = std::async(std::launch::async, [&] {
    worker.reset();
    return jobEnded.load();
  });
  // The job is held, so the worker cannot have gone yet.
  EXPECT_EQ(stopped.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  release.set_value();
  EXPECT_TRUE(stopped.get()) << "the worker went away before its job ended";
}

}  // namespace
}  // namespace satwatch
