/*
 * Runs the station engine: a ticker thread calls Step, which takes the newest snapshot and the
 * queued commands under mutex_, works on the rotator and radio without the lock, and publishes a
 * new view under the lock again. Update, Post and View are the screens' side and hold the lock
 * only to copy. IntervalTicker paces the thread on the steady clock. Quit stops the thread first,
 * then closes the station with one last step that carries kQuit.
 */
#include "station/station_engine.h"

namespace satwatch {

std::optional<DayNumber> IntervalTicker::Next() {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  // No schedule yet, or more than one step behind: the schedule restarts at now instead of
  // catching up in a burst.
  if (!next_ || *next_ < now - std::chrono::milliseconds(kStationStepMs)) next_ = now;
  wake_.wait_until(lock, *next_, [this] { return finished_; });
  if (finished_) return std::nullopt;
  *next_ += std::chrono::milliseconds(kStationStepMs);
  lock.unlock();
  // The clock is read after unlocking, so now_ never runs under the lock.
  return now_();
}

void IntervalTicker::Finish() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock so a waiter cannot miss it between testing the predicate and sleeping.
    finished_ = true;
  }
  wake_.notify_all();
}

StationEngine::StationEngine(StationIo io)
    : io_(io), snapshot_(std::make_shared<const StationSnapshot>()) {}

StationEngine::~StationEngine() { Stop(); }

void StationEngine::Update(std::shared_ptr<const StationSnapshot> snapshot) {
  std::lock_guard<std::mutex> lock(mutex_);
  incoming_ = std::move(snapshot);
}

void StationEngine::Post(const StationCommand& command) {
  std::lock_guard<std::mutex> lock(mutex_);
  commands_.push_back(command);
}

StationView StationEngine::View() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return view_;
}

void StationEngine::Apply(const StationCommand& command, DayNumber now) {
  const StationSnapshot& snapshot = *snapshot_;
  const double seconds = static_cast<double>(now * kSecondsPerDay);
  const RadioIo radio{io_.radioDown, io_.radioUp, io_.files, io_.radioExchangeMs};
  const RotatorIo rotator{{io_.port, io_.rotctld}, io_.launcher};
  StationNews& news = pendingNews_;
  using Kind = StationCommand::Kind;
  switch (command.kind) {
    case Kind::kFollowRotator:
      rotator_.Follow(snapshot, command.catalog, now, rotator, news);
      break;
    case Kind::kStopRotator:
      rotator_.Stop(rotator, news);
      break;
    case Kind::kPointRotator:
      rotator_.Point(snapshot, command.azimuth, command.elevation, now, rotator, news);
      break;
    case Kind::kChooseRadio:
      radio_.Choose(snapshot, command.catalog);
      break;
    case Kind::kRadioTracking:
      radio_.Track(snapshot, command.on, seconds, radio);
      break;
    case Kind::kNextTransponder:
      radio_.NextTransponder();
      break;
    case Kind::kMovePassband:
      radio_.MovePassband(command.hz);
      break;
    case Kind::kCalibrate:
      radio_.Calibrate(command.hz, command.on, seconds);
      break;
    case Kind::kCalibrateUplink:
      radio_.CalibrateUplink(command.on);
      break;
    case Kind::kQuit:
      rotator_.Quit(snapshot, now, rotator, news);
      radio_.Quit(snapshot, seconds, radio);
      // quit_ ends all further rotator and radio steps.
      quit_ = true;
      break;
  }
}

void StationEngine::Step(DayNumber now) {
  std::shared_ptr<const StationSnapshot> incoming;
  std::deque<StationCommand> commands;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the newest snapshot arrives; Update replaces any that was not yet taken.
    incoming = std::move(incoming_);
    incoming_.reset();
    commands.swap(commands_);
  }
  const double seconds = static_cast<double>(now * kSecondsPerDay);
  const RadioIo radio{io_.radioDown, io_.radioUp, io_.files, io_.radioExchangeMs};
  const RotatorIo rotator{{io_.port, io_.rotctld}, io_.launcher};
  if (incoming) {
    snapshot_ = std::move(incoming);
    // The snapshot is taken before the commands, so they act on the newest data.
    rotator_.TakeSnapshot(*snapshot_, rotator, pendingNews_);
    radio_.TakeSnapshot(*snapshot_, seconds, radio, pendingNews_);
  }
  for (const StationCommand& command : commands) Apply(command, now);
  if (!quit_) {
    rotator_.Step(*snapshot_, now, rotator, pendingNews_);
    radio_.Step(*snapshot_, now, radio, pendingNews_);
  }
  ReportEndedPrograms(io_.launcher, pendingNews_);

  StationView view;
  radio_.Publish(*snapshot_, now, view.radio);
  rotator_.Publish(now, view.rotator);
  const std::vector<std::string> lines = pendingNews_.Take();
  std::lock_guard<std::mutex> lock(mutex_);
  view.news = std::move(view_.news);
  view.newsCount = view_.newsCount;
  for (const std::string& line : lines) {
    view.news.push_back(line);
    ++view.newsCount;
  }
  // Example: 30 kept lines and 5 new ones make 35; the first 3 are dropped, while newsCount rises
  // by 5.
  if (view.news.size() > kStationNewsKept)
    view.news.erase(view.news.begin(),
                    view.news.end() - static_cast<std::ptrdiff_t>(kStationNewsKept));
  view.steps = view_.steps + 1;
  view.commandsTaken = view_.commandsTaken + static_cast<long>(commands.size());
  view_ = std::move(view);
}

void StationEngine::Start(StationTicker& ticker) {
  // A second Start while the thread runs is ignored.
  if (thread_.joinable()) return;
  ticker_ = &ticker;
  thread_ = std::thread([this] {
    while (const std::optional<DayNumber> now = ticker_->Next()) Step(*now);
  });
}

void StationEngine::Stop() {
  if (!thread_.joinable()) return;
  // Finish wakes the ticker, so the thread ends after the step under way.
  ticker_->Finish();
  thread_.join();
  ticker_ = nullptr;
}

void StationEngine::Quit(DayNumber now) {
  Stop();
  // A second Quit closes nothing again.
  if (quit_) return;
  Post({StationCommand::Kind::kQuit});
  // Runs on the caller's thread, now that the engine thread has been joined.
  Step(now);
}

}  // namespace satwatch
