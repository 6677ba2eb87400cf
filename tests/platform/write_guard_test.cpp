#include "platform/write_guard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/write_failures.h"
#include "platform/headless.h"

namespace satwatch {
namespace {

namespace fs = std::filesystem;

TEST(WriteGuard, DecisionTable) {
  using K = TargetKind;
  using J = WriteJob;
  using V = WriteVerdict;
  struct Case {
    const char* given;
    const char* resolved;
    K kind;
    J job;
    V verdict;
  };
  const Case cases[] = {
      // The program's data files, in any spelling and any folder, also at the
      // end of a link; only the program's own rewrite may take them.
      {"ELEMENTE.DAT", "/w/ELEMENTE.DAT", K::kRegular, J::kBatchOutput, V::kRefuseDataFile},
      {"elemente.dat", "/w/elemente.dat", K::kNew, J::kBatchOutput, V::kRefuseDataFile},
      {"/tmp/x/Satellit.Ini", "/tmp/x/Satellit.Ini", K::kNew, J::kInteractive, V::kRefuseDataFile},
      {"out.txt", "/w/ELEMENTE.DAT", K::kRegular, J::kBatchOutput, V::kRefuseDataFile},
      {"shot.png", "/w/welt.map", K::kRegular, J::kInteractive, V::kRefuseDataFile},
      {"a", "/w/transponders.dat", K::kNew, J::kBatchOutput, V::kRefuseDataFile},
      {" umgebung.dat ", "/w/umgebung.dat", K::kRegular, J::kInteractive, V::kRefuseDataFile},
      {"SATINFO.ENG", "/w/SATINFO.ENG", K::kRegular, J::kOwnDataFile, V::kReplace},
      {"ELEMENTE.DAT", "/w/ELEMENTE.DAT", K::kNew, J::kOwnDataFile, V::kReplace},
      {"satinfo.eng", "/w/SATINFO.ENG", K::kRegular, J::kOwnDataFile, V::kReplace},
      {"SATINFO.ENG", "/home/u/notes.txt", K::kRegular, J::kOwnDataFile, V::kReplace},
      // ... but not through a link to another of the program's files.
      {"SATINFO.ENG", "/w/ELEMENTE.DAT", K::kRegular, J::kOwnDataFile, V::kRefuseDataFile},
      // Names that only look alike are ordinary files.
      {"ELEMENTE.DAT.bak", "/w/ELEMENTE.DAT.bak", K::kNew, J::kBatchOutput, V::kReplace},
      {"myelemente.dat", "/w/myelemente.dat", K::kRegular, J::kBatchOutput, V::kReplace},
      // Regular files and new names.
      {"iss.lst", "/w/iss.lst", K::kNew, J::kBatchOutput, V::kReplace},
      {"iss.lst", "/w/iss.lst", K::kRegular, J::kBatchOutput, V::kReplace},
      {"iss.lst", "/w/iss.lst", K::kNew, J::kInteractive, V::kReplace},
      {"iss.lst", "/w/iss.lst", K::kRegular, J::kInteractive, V::kAskFirst},
      // Streams: only a batch output is written into them.
      {"/dev/stdout", "/dev/pts/3", K::kCharacterDevice, J::kBatchOutput, V::kWriteInPlace},
      {"pipe", "/w/pipe", K::kFifo, J::kBatchOutput, V::kWriteInPlace},
      {"/dev/null", "/dev/null", K::kCharacterDevice, J::kInteractive, V::kRefuseNotAFile},
      {"pipe", "/w/pipe", K::kFifo, J::kInteractive, V::kRefuseNotAFile},
      {"SATINFO.ENG", "/dev/null", K::kCharacterDevice, J::kOwnDataFile, V::kRefuseNotAFile},
      // Never a folder, a block device or what cannot be looked at.
      {"out", "/w/out", K::kDirectory, J::kBatchOutput, V::kRefuseNotAFile},
      {"out/", "/w/out", K::kNew, J::kBatchOutput, V::kRefuseNotAFile},
      {"/dev/sda", "/dev/sda", K::kBlockDevice, J::kBatchOutput, V::kRefuseNotAFile},
      {"sock", "/w/sock", K::kOther, J::kBatchOutput, V::kRefuseNotAFile},
      {"SATINFO.ENG", "/w/SATINFO.ENG", K::kDirectory, J::kOwnDataFile, V::kRefuseNotAFile},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecideWrite(c.given, c.resolved, c.kind, c.job), c.verdict)
        << c.given << " -> " << c.resolved;
}

TEST(WriteGuard, DataFileNamesCaseBlind) {
  for (const char* name :
       {"SATELLIT.INI", "satellit.ini", "Elemente.Dat", "ELEMENTE.OLD", "satmode.dat", "ROTOR.INI",
        "observer.dat", "WELT.MAP", "UMGEBUNG.DAT", "satinfo.eng", "SATINFO.TXT",
        "Transponders.Dat", " welt.map ", "/tmp/x/Elemente.Dat", "../SATINFO.ENG", "SATELLIT.BAK",
        ".satwatch.lock"})
    EXPECT_TRUE(IsProgramDataFileName(name)) << name;
  for (const char* name : {"", "elemente", "elemente.da", "iss.lst", "welt.map.png", "welt.map/x"})
    EXPECT_FALSE(IsProgramDataFileName(name)) << name;
}

class WriteGuardFiles : public ::testing::Test {
 protected:
  ~WriteGuardFiles() override { fs::remove_all(dir); }
  fs::path dir = MakeTemporaryDirectory("satwatch-guard-");
};

// A name the system refuses to look at is refused with the system's reason.
TEST_F(WriteGuardFiles, ANameTooLongIsToldSo) {
  const WriteCheck check = CheckWrite(dir / std::string(4096, 'a'), WriteJob::kBatchOutput);
  EXPECT_FALSE(check.Allowed());
  EXPECT_EQ(RefusalText(check, true), "File name too long");
}

// The file checked is the file written: one swapped for a link to the element
// file while the user is asked (or a picture encoded), or a new name taken by
// a link meanwhile, is not written at all.
TEST_F(WriteGuardFiles, ASwapAfterTheCheckWritesNothing) {
  std::ofstream(dir / "ELEMENTE.DAT") << "sets";
  for (const bool existed : {true, false}) {
    SCOPED_TRACE(existed ? "an existing file" : "a new name");
    if (existed) std::ofstream(dir / "out.txt") << "old";
    const WriteCheck check = CheckWrite(dir / "out.txt", WriteJob::kInteractive);
    ASSERT_EQ(check.verdict, existed ? WriteVerdict::kAskFirst : WriteVerdict::kReplace);
    fs::remove(dir / "out.txt");
    fs::create_symlink("ELEMENTE.DAT", dir / "out.txt");
    AtomicFileWriter writer = OpenCheckedWrite(check);
    EXPECT_FALSE(writer.Ok());
    EXPECT_FALSE(writer.Write("x") && writer.Commit());
    EXPECT_EQ(FileBytes(dir / "ELEMENTE.DAT"), "sets");
    EXPECT_TRUE(fs::is_symlink(dir / "out.txt"));
    fs::remove(dir / "out.txt");
  }
  // Nothing swapped: the file is written.
  std::ofstream(dir / "out.txt") << "old";
  AtomicFileWriter writer = OpenCheckedWrite(CheckWrite(dir / "out.txt", WriteJob::kInteractive));
  ASSERT_TRUE(writer.Write("new") && writer.Commit());
  EXPECT_EQ(FileBytes(dir / "out.txt"), "new");
}

TEST_F(WriteGuardFiles, LinksAreResolvedBeforeTheCheck) {
  std::ofstream(dir / "ELEMENTE.DAT") << "sets";
  std::ofstream(dir / "old.lst") << "old";
  fs::create_symlink("ELEMENTE.DAT", dir / "out.txt");
  fs::create_symlink("old.lst", dir / "link.lst");
  fs::create_directory(dir / "sub");
  fs::create_symlink(dir / "sub", dir / "subdir");
  fs::create_symlink("out.txt", dir / "chain.txt");  // a link to a link to the data file

  EXPECT_EQ(CheckWrite(dir / "out.txt", WriteJob::kBatchOutput).verdict,
            WriteVerdict::kRefuseDataFile);
  EXPECT_EQ(CheckWrite(dir / "chain.txt", WriteJob::kInteractive).verdict,
            WriteVerdict::kRefuseDataFile);
  EXPECT_EQ(CheckWrite(dir / "subdir", WriteJob::kBatchOutput).verdict,
            WriteVerdict::kRefuseNotAFile);

  // A link to an ordinary file: its target gets the new contents, the link stays.
  const WriteCheck check = CheckWrite(dir / "link.lst", WriteJob::kBatchOutput);
  ASSERT_EQ(check.verdict, WriteVerdict::kReplace);
  EXPECT_EQ(check.target, fs::canonical(dir / "old.lst"));
  AtomicFileWriter writer = OpenCheckedWrite(check);
  ASSERT_TRUE(writer.Write("new") && writer.Commit());
  EXPECT_TRUE(fs::is_symlink(dir / "link.lst"));
  EXPECT_EQ(FileBytes(dir / "old.lst"), "new");
  EXPECT_EQ(FileBytes(dir / "ELEMENTE.DAT"), "sets");

  // A refused check gives a writer that writes nothing.
  AtomicFileWriter refused = OpenCheckedWrite(CheckWrite(dir / "out.txt", WriteJob::kBatchOutput));
  EXPECT_FALSE(refused.Write("x"));
  EXPECT_FALSE(refused.Commit());
  EXPECT_EQ(FileBytes(dir / "ELEMENTE.DAT"), "sets");
}

TEST_F(WriteGuardFiles, StreamsAreWrittenInPlaceWithTheirErrors) {
  // The full device takes nothing: the failure is reported, not swallowed.
  if (fs::exists("/dev/full")) {
    EXPECT_EQ(WriteBatchOutput("/dev/full", "a listing"), "No space left on device");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
  }
  EXPECT_EQ(WriteBatchOutput("/dev/null", "a listing"), "");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  // A pipe nobody reads: refused at once instead of waiting for a reader.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  EXPECT_NE(WriteBatchOutput(dir / "pipe", "x"), "");
  EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
  // With a reader it gets the bytes.
  const int reader = ::open((dir / "pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(WriteBatchOutput(dir / "pipe", "through"), "");
  char got[16] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 7);
  EXPECT_EQ(std::string(got), "through");
  ::close(reader);
  EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"pipe"});
}

TEST_F(WriteGuardFiles, DeviceNodesAreNeverReplaced) {
  // A full device of the test's own (as root); elsewhere the system's.
  const fs::path node = dir / "full";
  if (mknod(node.c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0)
    GTEST_SKIP() << "making a device node is not permitted here";
  EXPECT_EQ(CheckWrite(node, WriteJob::kInteractive).verdict, WriteVerdict::kRefuseNotAFile);
  EXPECT_EQ(CheckWrite(node, WriteJob::kOwnDataFile).verdict, WriteVerdict::kRefuseNotAFile);
  EXPECT_EQ(WriteBatchOutput(node, "a picture"), "No space left on device");
  EXPECT_TRUE(fs::is_character_file(node));
  EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"full"});
}

TEST_F(WriteGuardFiles, TemporaryFilesAreRemovedForASignal) {
  AtomicFileWriter writer(dir / "iss.lst");
  ASSERT_TRUE(writer.Write("half a listing"));
  ASSERT_EQ(FolderNames(dir).size(), 1u);  // the hidden temporary file
  AtomicFileWriter::RemoveTemporaryFilesNow();
  EXPECT_TRUE(FolderNames(dir).empty());
}

}  // namespace
}  // namespace satwatch
