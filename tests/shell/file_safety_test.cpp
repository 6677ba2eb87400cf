// Every write the user names, against every target it must not damage: one
// of the program's data files (in both spellings), a link to one, a device
// node, a folder and a full disk. Nothing there changes, and every refusal
// or failure is reported.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/demo_settings.h"
#include "common/write_failures.h"
#include "dialogs/prediction_dialog.h"
#include "editor/text_buffer.h"
#include "platform/headless.h"
#include "platform/write_guard.h"
#include "shell/batch/batch_listing.h"
#include "shell/batch/batch_map.h"
#include "shell/listing/prediction_listing.h"
#include "shell_fixture.h"

namespace satwatch {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSets = "the user's element sets\r\n";

enum class Target { kDataName, kDataNameSmall, kLinkToData, kDeviceNode, kFolder, kFullDisk };

struct TargetCase {
  Target target;
  const char* name;
};
constexpr TargetCase kTargets[] = {
    {Target::kDataName, "a data file's name"},
    {Target::kDataNameSmall, "a data file's name in small letters"},
    {Target::kLinkToData, "a link to a data file"},
    {Target::kDeviceNode, "a device node"},
    {Target::kFolder, "a folder"},
    {Target::kFullDisk, "a full disk"},
};

// A folder of the test's own with a data file in it and the target made.
class FileSafety : public ShellTest {
 protected:
  ~FileSafety() override { fs::remove_all(out); }

  // The path to name for the target; empty (and the test noted as skipped)
  // where the system does not allow making it.
  fs::path Prepare(Target target) {
    fs::remove_all(out);
    fs::create_directories(out);
    std::ofstream(out / "ELEMENTE.DAT", std::ios::binary) << kSets;
    switch (target) {
      case Target::kDataName:
        return out / "ELEMENTE.DAT";
      case Target::kDataNameSmall:
        return out / "elemente.dat";
      case Target::kLinkToData:
        fs::create_symlink("ELEMENTE.DAT", out / "out.txt");
        return out / "out.txt";
      case Target::kDeviceNode:
        // The full device's numbers: a write that reaches it fails.
        if (mknod((out / "node").c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0) return {};
        return out / "node";
      case Target::kFolder:
        fs::create_directory(out / "folder");
        return out / "folder";
      case Target::kFullDisk:
        if (!fs::exists("/dev/full")) return {};
        return "/dev/full";
    }
    return {};
  }

  // Nothing in the folder changed: the data file, the link, the node and the
  // folder are what they were, and no other file (or temporary file) is there.
  void ExpectNothingDamaged(Target target, const fs::path& path) {
    EXPECT_EQ(FileBytes(out / "ELEMENTE.DAT"), kSets);
    std::vector<std::string> names{"ELEMENTE.DAT"};
    if (target == Target::kLinkToData) {
      EXPECT_TRUE(fs::is_symlink(path));
      names.push_back("out.txt");
    }
    if (target == Target::kDeviceNode) {
      EXPECT_TRUE(fs::is_character_file(path));
      names.push_back("node");
    }
    if (target == Target::kFolder) {
      EXPECT_TRUE(fs::is_directory(path));
      EXPECT_TRUE(fs::is_empty(path));
      names.push_back("folder");
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(FolderNames(out), names);
    if (target == Target::kFullDisk) {
      EXPECT_TRUE(fs::is_character_file(path));
    }
  }

  // Runs write against every target.
  void ForEveryTarget(const std::function<void(Target, const fs::path&)>& write) {
    for (const TargetCase& c : kTargets) {
      SCOPED_TRACE(c.name);
      const fs::path path = Prepare(c.target);
      if (path.empty()) {
        std::cout << "[  SKIPPED ] " << c.name << ": not permitted here\n";
        continue;
      }
      write(c.target, path);
      ExpectNothingDamaged(c.target, path);
    }
  }

  fs::path out = MakeTemporaryDirectory("satwatch-safety-");
};

// The batch commands: refused with a usage error (2) or failed with the
// system's reason (1), always on standard error.
TEST_F(FileSafety, BatchListingAndMapPicture) {
  const std::vector<std::string> listing = {
      "OSCAR 7", "--from", "2018-01-21T18:00:00Z", "--days", "0", "--hours", "1", "--out"};
  const std::vector<std::string> map = {"ISS", "--at", "2018-01-21T18:00:00Z", "--png"};
  for (const bool picture : {false, true}) {
    SCOPED_TRACE(picture ? "map --png" : "listing --out");
    ForEveryTarget([&](Target target, const fs::path& path) {
      std::vector<std::string> args = picture ? map : listing;
      args.push_back(path.string());
      ::testing::internal::CaptureStderr();
      const int exitCode = picture ? RunMapCommand(args, KeplerDemoDirectory())
                                   : RunListingCommand(args, KeplerDemoDirectory());
      const std::string told = ::testing::internal::GetCapturedStderr();
      const bool stream = target == Target::kDeviceNode || target == Target::kFullDisk;
      EXPECT_EQ(exitCode, stream ? 1 : 2) << told;
      const char* reason = stream ? "No space left on device"
                           : target == Target::kFolder
                               ? "is a folder"
                               : "would replace one of the program's data files";
      EXPECT_NE(told.find(reason), std::string::npos) << told;
    });
  }
}

// The prediction form's output file: refused before anything is written (the
// form names its field), and a full disk drops the listing with the reason.
TEST_F(FileSafety, PredictionFormOutputFile) {
  LoadSatellites(2);
  ForEveryTarget([&](Target target, const fs::path& path) {
    state.run = RunState{};
    state.prediction.dayText = "21";
    state.prediction.monthText = " 1";
    state.prediction.yearText = "18";
    state.prediction.startHourText = "18";
    state.prediction.startMinuteText = " 0";
    state.prediction.durationDaysText = "0";
    state.prediction.durationHoursText = " 1";
    state.prediction.durationMinutesText = "0";
    state.prediction.incrementMinutes = 1;
    state.prediction.outputFileName = path.string();
    const bool dataFile = target == Target::kDataName || target == Target::kDataNameSmall;
    EXPECT_EQ(FirstBadPredictionText(state.prediction, true).has_value(), dataFile);
    ApplyPredictionParameters(state, headless.files(), 1, WriteJob::kInteractive);
    EXPECT_FALSE(state.run.predictionToFile);
    EXPECT_FALSE(state.run.listingFile);
    EXPECT_FALSE(state.run.listingError.empty());
  });
  // A full disk under a regular name: the listing is dropped and says why.
  const fs::path file = out / "iss.lst";
  std::ofstream(file) << "old listing";
  const InjectedWriteFailure guard;
  state.run = RunState{};
  state.prediction.outputFileName = file.string();
  ApplyPredictionParameters(state, headless.files(), 1, WriteJob::kInteractive);
  ASSERT_TRUE(state.run.predictionToFile);
  AtomicFileWriter::InjectFailureAt(1);  // the first write of the listing
  SwitchPredictionOn(state);
  StartListing(state);
  EXPECT_FALSE(WriteListingToEnd(state));
  AtomicFileWriter::InjectFailureAt(0);
  EXPECT_NE(state.run.listingProblem.find("iss.lst"), std::string::npos);
  EXPECT_EQ(state.run.listingError, "No space left on device");
  EXPECT_EQ(FileBytes(file), "old listing");
}

// The notes and the element file are the program's own: saved through the
// guard, which follows a link only to a file that is not another data file.
TEST_F(FileSafety, NotesSave) {
  TextBuffer notes(&headless.heap);
  ParseTextBuffer("ISS\r\nnew notes", notes);
  ForEveryTarget([&](Target target, const fs::path& path) {
    fs::path notesFile = path;
    if (target == Target::kDataName || target == Target::kDataNameSmall) {
      // The notes' own name is theirs to write; a link from it to the element
      // file is not.
      fs::create_symlink("ELEMENTE.DAT", out / "SATINFO.ENG");
      notesFile = out / "SATINFO.ENG";
    }
    EXPECT_EQ(SaveTextBuffer(notesFile, notes), SaveResult::kFailed);
    if (notesFile != path) fs::remove(notesFile);
  });
}

// A step below one second would keep the listing's clock all but still: the
// command refuses it as a usage error before it writes anything.
TEST_F(FileSafety, ListingStepHasALowerBoundOfOneSecond) {
  struct Case {
    const char* step;
    int exitCode;
  };
  const Case cases[] = {
      {"1e-4000", 2}, {"1e-300", 2}, {"1e-12", 2},  {"0.01", 2}, {"0", 2},
      {"-1", 2},      {"nan", 2},    {"0.0167", 0}, {"1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const fs::path file = out / "iss.lst";
    fs::remove(file);
    ::testing::internal::CaptureStderr();
    const int exitCode =
        RunListingCommand({"OSCAR 7", "--from", "2018-01-21T18:00:00Z", "--days", "0", "--minutes",
                           "2", "--step", c.step, "--out", file.string()},
                          KeplerDemoDirectory());
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, c.exitCode) << told;
    EXPECT_EQ(fs::exists(file), c.exitCode == 0);
  }
}

// A listing ended while it writes by any sent signal that ends a program
// (Ctrl+C, kill, a closed pipe, an alarm, the user signals, a file grown
// beyond its limit) leaves no hidden temporary file, and the file it was to
// replace as it was.
TEST_F(FileSafety, AKilledListingLeavesNoTemporaryFile) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2,
                           SIGXFSZ, SIGXCPU, SIGVTALRM, SIGPROF, SIGABRT}) {
    SCOPED_TRACE(signal);
    fs::remove_all(out);
    fs::create_directories(out);
    const fs::path file = out / "long.lst";
    std::ofstream(file) << "old listing";
    // A signal this program ignores stays ignored in the listing (as under nohup).
    struct sigaction before {};
    sigaction(signal, nullptr, &before);
    if (before.sa_handler == SIG_IGN) continue;
    const std::string dir = KeplerDemoDirectory().string(), target = file.string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit noCore{0, 0};  // the signals that dump core leave none here
      setrlimit(RLIMIT_CORE, &noCore);
      execl(SATWATCH_BINARY, SATWATCH_BINARY, "--dir", dir.c_str(), "listing", "OSCAR 7", "--from",
            "2018-01-21T18:00:00Z", "--days", "3000", "--step", "0.0167", "--out", target.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    // Waits until the listing has begun its temporary file.
    while (FolderNames(out).size() < 2) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the listing ended early";
      usleep(10000);
    }
    kill(child, signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
    EXPECT_EQ(FolderNames(out), std::vector<std::string>{"long.lst"});
    EXPECT_EQ(FileBytes(file), "old listing");
  }
}

}  // namespace
}  // namespace satwatch
