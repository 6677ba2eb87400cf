// satwatch update on copies of the demo directory with element files the
// tests make: newer sets taken by catalogue number, older and equal ones not,
// nothing written when nothing changes or on a dry run, --add up to the
// table's limit, and the old file kept whole through every failure.

#include "shell/batch/batch_update.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/demo_settings.h"
#include "common/write_failures.h"
#include "elements/element_format.h"
#include "elements/element_records.h"
#include "elements/element_rewrite.h"
#include "elements/element_source.h"

namespace satwatch {
namespace {

constexpr const char* kAt = "2018-01-21T18:00:00Z";

class BatchUpdateTest : public ::testing::Test {
 protected:
  // The body runs after dir_ and old_ are set up from their default initialisers, so the demo copy
  // already exists here; old_ keeps its ELEMENTE.DAT bytes for restoring and comparing.
  BatchUpdateTest() { old_ = FileBytes(dir_ / "ELEMENTE.DAT"); }
  // Deleting the whole copy after each test means every test starts from a fresh demo directory,
  // whatever files the last one wrote or left behind.
  ~BatchUpdateTest() override { std::filesystem::remove_all(dir_); }

  // The demo's set of the satellite, moved on by `days`.
  ElementRecord Moved(std::int32_t number, long double days) const {
    // Reads from old_, not from disk, so the result stays the same after a test has rewritten
    // ELEMENTE.DAT.
    for (const ElementRecord& r : ReadLineRecords(old_, true)) {
      if (r.set.catalogNumber != number) continue;
      ElementRecord moved = r;
      moved.set.epoch += days;
      // The two lines are formatted again from the moved set; without this the record would carry
      // the demo's old epoch text while its parsed epoch says otherwise.
      std::tie(moved.line1, moved.line2) = FormatTwoLineSet(moved.set, moved.extras);
      return moved;
    }
    // ADD_FAILURE marks the test failed but lets it go on, so the empty record returned below is
    // what callers then use.
    ADD_FAILURE() << number << " is not in the demo";
    return {};
  }
  static std::string ThreeLines(const ElementRecord& r) {
    return r.nameLine + "\n" + r.line1 + "\n" + r.line2 + "\n";
  }
  // Binary mode writes the text byte for byte, with no newline translation; the full path is
  // returned so it can be passed straight on as a command argument.
  std::string Put(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }
  int Run(std::vector<std::string> args) {
    // A fixed --at time is added to every run, so the epochs and counts the tests look for in the
    // output are the same on each run.
    args.insert(args.end(), {"--at", kAt});
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // The command runs inside the test process on dir_; only TwoUpdatesAtOnceBothLand starts the
    // real binary.
    const int exitCode = RunUpdateCommand(args, dir_);
    out_ = ::testing::internal::GetCapturedStdout();
    err_ = ::testing::internal::GetCapturedStderr();
    return exitCode;
  }
  int SetsInFile() const {
    return static_cast<int>(ReadLineRecords(FileBytes(dir_ / "ELEMENTE.DAT"), true).size());
  }

  std::filesystem::path dir_ = DemoWithSwitches(true, false);
  std::string old_;
  std::string out_, err_;
};

// ISS and AO-27 two days newer, UO-11 newer twice over (the newest counts),
// AO-7 as it is, LO-19 older.
TEST_F(BatchUpdateTest, TakesNewerSetsByCatalogueNumberAndKeepsTheOldFile) {
  // Six sets under five catalogue numbers; 14781 comes twice, at +0.5 and +1 day, and the later
  // one must win.
  const std::string tle = ThreeLines(Moved(25544, 2)) + ThreeLines(Moved(22825, 2)) +
                          ThreeLines(Moved(14781, 0.5)) + ThreeLines(Moved(14781, 1)) +
                          ThreeLines(Moved(7530, 0)) + ThreeLines(Moved(20442, -3));
  std::vector<const ElementRecord*> sets;
  const std::vector<ElementRecord> records = ReadLineRecords(tle, true);
  // The pointers point into records, which must stay alive until the JSON below has been built
  // from them.
  for (const ElementRecord& r : records) sets.push_back(&r);
  // The same sets as OMM JSON: the notation is told by the content.
  const std::string json = RewriteElementText("[]\n", {}, {}, sets);
  for (const std::string& text : {tle, json}) {
    // The first byte of each text tells the two passes apart in failure messages.
    SCOPED_TRACE(text.substr(0, 1));
    // The first pass rewrites ELEMENTE.DAT and makes ELEMENTE.OLD, so both are reset before each
    // pass.
    Put("ELEMENTE.DAT", old_);
    std::filesystem::remove(dir_ / "ELEMENTE.OLD");
    const std::string fresh = Put("fresh.txt", text);
    const int total = SetsInFile();

    ASSERT_EQ(Run({fresh}), 0) << err_;
    // Three updated (25544, 22825, 14781), one current (7530), one older (20442); the rest of the
    // file is total minus these 5 numbers, e.g. 35 if total were 40.
    EXPECT_NE(out_.find("Updated 3, already current 1, older in the files (not taken) 1, "
                        "not in the files " +
                        std::to_string(total - 5) + "."),
              std::string::npos)
        << out_;
    EXPECT_NE(out_.find("ISS (ZARYA)            2018-01-20 21:33 -> 2018-01-22 21:33"),
              std::string::npos)
        << out_;
    EXPECT_NE(out_.find("LUSAT (LO-19)          2018-01-20 20:57 -> 2018-01-17 20:57  older: kept"),
              std::string::npos)
        << out_;
    EXPECT_NE(out_.find("UOSAT 2 (UO-11)        2018-01-20 16:58 -> 2018-01-21 16:58"),
              std::string::npos);
    // The backup holds exactly the bytes the file had before the update.
    EXPECT_EQ(FileBytes(dir_ / "ELEMENTE.OLD"), old_);

    // The file holds the new sets, in place and in the same order; only their lines changed.
    const std::string now = FileBytes(dir_ / "ELEMENTE.DAT");
    const ElementSource before = ReadElementSource(old_, true),
                        after = ReadElementSource(now, true);
    ASSERT_EQ(after.records.size(), before.records.size());
    int changed = 0;
    for (std::size_t i = 0; i < after.records.size(); ++i) {
      const ElementRecord& a = after.records[i];
      EXPECT_EQ(a.nameLine, before.records[i].nameLine);
      const long double days = a.set.epoch - before.records[i].set.epoch;
      // Expected shift per satellite: 2 days, 1 for 14781 (its later set), and 0 for the rest,
      // LO-19 included because its older set is not taken.
      const long double expected = a.set.catalogNumber == 25544 || a.set.catalogNumber == 22825 ? 2
                                   : a.set.catalogNumber == 14781                               ? 1
                                                                                                : 0;
      EXPECT_NEAR(static_cast<double>(days), static_cast<double>(expected), 1e-8) << a.nameLine;
      // Counts records whose first line changed; only the three updated sets should differ.
      changed += a.line1 != before.records[i].line1;
    }
    EXPECT_EQ(changed, 3);
    // The test requires the rewritten file to keep the old file's byte length.
    EXPECT_EQ(now.size(), old_.size());

    // Again: everything is current, nothing is written and the copy stays.
    ASSERT_EQ(Run({fresh}), 0);
    // The three updated sets are now current as well, so 3 + 1 = 4; LO-19's set is still older.
    EXPECT_NE(out_.find("Updated 0, already current 4, older in the files (not taken) 1"),
              std::string::npos)
        << out_;
    EXPECT_NE(out_.find("Nothing to write"), std::string::npos);
    EXPECT_EQ(FileBytes(dir_ / "ELEMENTE.DAT"), now);
    // The second run does not write, so ELEMENTE.OLD still holds the demo's file and not the
    // result of the first pass.
    EXPECT_EQ(FileBytes(dir_ / "ELEMENTE.OLD"), old_);
  }
}

TEST_F(BatchUpdateTest, ADryRunReportsAndWritesNothing) {
  const std::string fresh = Put("fresh.tle", ThreeLines(Moved(25544, 2)));
  // --json gives the report as JSON, and --dry-run must still count the update in it.
  ASSERT_EQ(Run({fresh, "--dry-run", "--json"}), 0);
  EXPECT_NE(out_.find("\"updated\": 1,"), std::string::npos) << out_;
  EXPECT_NE(out_.find("\"written\": false"), std::string::npos);
  EXPECT_NE(out_.find("{\"name\": \"ISS (ZARYA)\", \"catalogNumber\": 25544, \"result\": "
                      "\"updated\", \"oldEpoch\": \"2018-01-20T21:33:15Z\", \"newEpoch\": "
                      "\"2018-01-22T21:33:15Z\", \"movedKm\": "),
            std::string::npos)
      << out_;
  EXPECT_EQ(FileBytes(dir_ / "ELEMENTE.DAT"), old_);
  // A dry run does not even make the backup copy.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "ELEMENTE.OLD"));
}

TEST_F(BatchUpdateTest, AddAppendsUpToTheTablesLimit) {
  // total is the number of sets the demo file starts with.
  const int total = SetsInFile();
  ElementRecord model = Moved(25544, 0);
  std::string file;
  for (int i = 0; i < 700; ++i) {
    model.set.catalogNumber = 200000 + i;  // Alpha-5 numbers: none in the demo
    model.nameLine = "NEW " + std::to_string(i);
    std::tie(model.line1, model.line2) = FormatTwoLineSet(model.set, model.extras);
    file += ThreeLines(model);
  }
  // ISS one day newer comes after the 700 new sets; it still counts as an update even though the
  // table is full.
  const std::string fresh = Put("new.tle", file + ThreeLines(Moved(25544, 1)));
  ASSERT_EQ(Run({fresh, "--add"}), 0) << err_;
  EXPECT_NE(out_.find("Updated 1,"), std::string::npos);
  // The table is full at 700 sets: with total sets already there, 700 - total are added and total
  // are turned away, e.g. 670 and 30 if total were 30.
  EXPECT_NE(out_.find("Added " + std::to_string(700 - total) + ", not added (table full) " +
                      std::to_string(total) + "."),
            std::string::npos)
      << out_.substr(out_.size() - 300);
  const std::vector<ElementRecord> after = ReadLineRecords(FileBytes(dir_ / "ELEMENTE.DAT"), true);
  ASSERT_EQ(after.size(), 700u);
  // Old sets keep their places, so the first added set sits at index total.
  EXPECT_EQ(after[static_cast<std::size_t>(total)].nameLine, "NEW 0");
  EXPECT_EQ(after[static_cast<std::size_t>(total)].line1.substr(2, 5),
            "L0000");  // 20 is L: I is left out
  EXPECT_TRUE(after.back().usable);
}

TEST_F(BatchUpdateTest, AFileThatCannotBeReadChangesNothing) {
  const std::string fresh = Put("fresh.tle", ThreeLines(Moved(25544, 2)));
  // One missing source stops the whole run with exit code 1, even though the other source can be
  // read.
  EXPECT_EQ(Run({fresh, (dir_ / "missing.tle").string()}), 1);
  EXPECT_NE(err_.find("missing.tle: no such file; nothing changed"), std::string::npos) << err_;
  // No arguments and an unknown option both give exit code 2, and neither touches the files.
  EXPECT_EQ(Run({}), 2);
  EXPECT_EQ(Run({fresh, "--sideways"}), 2);
  EXPECT_EQ(FileBytes(dir_ / "ELEMENTE.DAT"), old_);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "ELEMENTE.OLD"));
}

TEST_F(BatchUpdateTest, RefusedRecordsAreToldAndTheRestTaken) {
  std::string broken = ThreeLines(Moved(22825, 2));
  broken[broken.find('\n') + 69] = broken[broken.find('\n') + 69] == '0' ? '1' : '0';
  const std::string fresh = Put("fresh.tle", broken + ThreeLines(Moved(25544, 2)));
  ASSERT_EQ(Run({fresh}), 0);
  EXPECT_NE(
      out_.find("Refused: " + fresh + ": EYESAT-1 (AO-27) (22825): check digit wrong on line 1: "),
      std::string::npos)
      << out_;
  EXPECT_NE(out_.find("Updated 1,"), std::string::npos);
}

TEST_F(BatchUpdateTest, AFailureAtEveryWriteCallLeavesTheOldFile) {
  const std::string fresh = Put("fresh.tle", ThreeLines(Moved(25544, 2)));
  // The directory listing before any run is the listing each failure must leave behind.
  const std::vector<std::string> names = FolderNames(dir_);
  ForEveryWriteCall(
      [&] {
        Put("ELEMENTE.DAT", old_);
        std::filesystem::remove(dir_ / "ELEMENTE.OLD");
      },
      [&] { return Run({fresh}) == 0; },
      [&](int call, bool ok) {
        EXPECT_FALSE(ok) << "call " << call;
        EXPECT_NE(err_.find("cannot write ELEMENTE.DAT; nothing changed"), std::string::npos)
            << "call " << call << ": " << err_;
        EXPECT_EQ(FileBytes(dir_ / "ELEMENTE.DAT"), old_) << "call " << call;
        // The copy, once written, is the old file; nothing else is left.
        std::vector<std::string> expected = names;
        if (std::filesystem::exists(dir_ / "ELEMENTE.OLD")) {
          EXPECT_EQ(FileBytes(dir_ / "ELEMENTE.OLD"), old_);
          expected.push_back("ELEMENTE.OLD");
          // expected is sorted again after the append so it can be compared with FolderNames's
          // listing.
          std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(FolderNames(dir_), expected) << "call " << call;
      });
}

// Two updates at once on one directory, as two timed downloads make them: the
// writers take turns, so both sets land every time, and ELEMENTE.OLD is the
// file the later writer replaced, the earlier one's update in it.
TEST_F(BatchUpdateTest, TwoUpdatesAtOnceBothLand) {
  const auto start = [this](const std::string& source) {
    const std::string dir = dir_.string();
    // Each update runs in its own process, as two separate program runs would, so they really run
    // at the same time.
    const pid_t child = fork();
    if (child == 0) {
      execl(SATWATCH_BINARY, SATWATCH_BINARY, "--dir", dir.c_str(), "update", source.c_str(),
            "--at", kAt, static_cast<char*>(nullptr));
      // Exit code 127 if execl fails; the child then does not go on running the test, and the exit
      // status check below fails.
      _exit(127);
    }
    return child;
  };
  const auto epochOf = [](const std::string& text, std::int32_t number) {
    for (const ElementRecord& r : ReadLineRecords(text, true))
      if (r.set.catalogNumber == number) return r.set.epoch;
    // -1 marks a satellite that is not in the text.
    return DayNumber{-1};
  };
  // Twenty rounds let the two processes run in different orders.
  for (int round = 1; round <= 20; ++round) {
    SCOPED_TRACE(round);
    Put("ELEMENTE.DAT", old_);
    // Each round moves the epochs by the round number, so a set from an earlier round cannot pass
    // for this round's.
    const ElementRecord iss = Moved(25544, round), eyesat = Moved(22825, round);
    const std::string first = Put("iss.tle", ThreeLines(iss));
    const std::string second = Put("eyesat.tle", ThreeLines(eyesat));
    const pid_t a = start(first), b = start(second);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    for (const pid_t child : {a, b}) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string now = FileBytes(dir_ / "ELEMENTE.DAT");
    EXPECT_EQ(epochOf(now, 25544), iss.set.epoch);
    EXPECT_EQ(epochOf(now, 22825), eyesat.set.epoch);
    const std::string kept = FileBytes(dir_ / "ELEMENTE.OLD");
    const bool issFirst = epochOf(kept, 25544) == iss.set.epoch;
    const bool eyesatFirst = epochOf(kept, 22825) == eyesat.set.epoch;
    // Exactly one satellite's new set is in the backup: the one from the writer that finished
    // first.
    EXPECT_NE(issFirst, eyesatFirst) << "ELEMENTE.OLD holds " << (issFirst ? "both" : "neither");
    // The other satellite in the backup still has the demo's epoch, so the backup is the file the
    // second writer replaced.
    EXPECT_EQ(epochOf(kept, issFirst ? 22825 : 25544), epochOf(old_, issFirst ? 22825 : 25544));
  }
}

// A source with no element set at all (another encoding, a JSON object, a
// junk line) is refused as a whole instead of reporting every satellite
// missing; a device is no source, and a source beyond the limit is named so.
TEST_F(BatchUpdateTest, ASourceWithoutSetsOrOfTheWrongKindChangesNothing) {
  std::string utf16 = "\xFF\xFE";
  // A byte-order mark, then a zero byte after each character, gives UTF-16LE text of an ASCII
  // element set.
  for (const char ch : ThreeLines(Moved(25544, 2))) utf16 += std::string{ch, '\0'};
  struct Case {
    std::string name, bytes, told;
  };
  const std::vector<Case> cases = {
      {"utf16.tle", utf16, "no element sets found (UTF-16? a JSON object?)"},
      {"object.json", "{\"OBJECT_NAME\": \"ISS\"}\n", "no element sets found"},
      {"short.csv", "OBJECT_NAME,NORAD_CAT_ID,EPOCH\nISS,25544\n", "no "},
      {"junk.txt", std::string(10 << 20, 'x') + "\n", "no element sets found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Put(c.name, c.bytes);
    EXPECT_EQ(Run({file}), 1);
    EXPECT_NE(err_.find(file + ": " + c.told), std::string::npos) << err_;
    EXPECT_EQ(FileBytes(dir_ / "ELEMENTE.DAT"), old_);
  }
  // /dev/zero is refused as not a regular file, even on a dry run.
  EXPECT_EQ(Run({"/dev/zero", "--dry-run"}), 1);
  EXPECT_NE(err_.find("/dev/zero: is not a file; nothing changed"), std::string::npos) << err_;
  const std::string huge = (dir_ / "huge.tle").string();
  // The file is extended to 65 MB without writing its contents, just over the 64 MB limit.
  std::filesystem::resize_file(Put("huge.tle", ""), std::uintmax_t{65} << 20);
  EXPECT_EQ(Run({huge}), 1);
  EXPECT_NE(err_.find("huge.tle: is larger than 64 MB; nothing changed"), std::string::npos)
      << err_;
  // None of these refused sources left a backup copy behind.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "ELEMENTE.OLD"));
}

}  // namespace
}  // namespace satwatch
