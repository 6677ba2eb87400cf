#include "elements/element_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/file_size_limit.h"
#include "common/write_failures.h"
#include "platform/headless.h"

namespace satwatch {
namespace {

const std::string kLine1 = "1 07530U 74089B   18020.92882759 -.00000031  00000-0  83259-4 0  9990";
const std::string kLine2 = "2 07530 101.6660 350.5859 0011799 260.7489 115.8236 12.53630761975916";
const std::string kName = "OSCAR 7 (AO";  // as the table keeps it: 11 characters

TEST(ElementImport, FindsThePairAfterTheSatellitesNameLine) {
  std::string badLine1 = kLine1;
  badLine1.back() = '1';
  struct Case {
    const char* name;
    std::string file;
    bool checksum;
    ImportFind result;
  };
  const Case cases[] = {
      {"a name line that goes on", "junk\r\nOSCAR 7 (AO-7) fresh\r\n" + kLine1 + "\r\n" + kLine2,
       true, ImportFind::kFound},
      {"lower case, LF", "oscar 7 (ao-7)\n" + kLine1 + "\n" + kLine2 + "\n", true,
       ImportFind::kFound},
      {"another character inside the name", "OSCAR 8 (AO-7)\n" + kLine1 + "\n" + kLine2, true,
       ImportFind::kNoSatellite},
      {"a bad check digit", "OSCAR 7 (AO-7)\n" + badLine1 + "\n" + kLine2, true,
       ImportFind::kBadPair},
      {"check digits not tested", "OSCAR 7 (AO-7)\n" + badLine1 + "\n" + kLine2, false,
       ImportFind::kFound},
      {"the lines swapped", "OSCAR 7 (AO-7)\n" + kLine2 + "\n" + kLine1, true,
       ImportFind::kBadPair},
      {"the file ends after the name", "OSCAR 7 (AO-7)\n" + kLine1, true, ImportFind::kBadPair},
      {"an empty file", "", true, ImportFind::kNoSatellite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImportPair pair = FindImportPair(c.file, kName, c.checksum);
    EXPECT_EQ(pair.result, c.result);
    if (c.result == ImportFind::kFound) {
      EXPECT_EQ(pair.line2, kLine2);
      EXPECT_EQ(pair.line1.substr(0, 68), kLine1.substr(0, 68));
    }
  }
  // The blanks of a padded name match anything: AO-1 takes AO-10's pair.
  EXPECT_EQ(FindImportPair("AO-10\n" + kLine1 + "\n" + kLine2, "AO-1       ", true).result,
            ImportFind::kFound);
}

TEST(ElementImport, RewritesTheElementFileInCapitalsWithTheNewPair) {
  const std::string longLine(90, 'c');
  const std::string old =
      "# comment\r\noscar 7 (ao-7)\r\nold 1\r\nold 2\r\nUOSAT 2\r\nu1\r\nu2\r\n" + longLine +
      "\r\nSatellite: OSCAR 7 (AO-7)\r\n";
  EXPECT_EQ(RewriteElementFile(old, kName, kLine1, kLine2),
            "# COMMENT\r\nOSCAR 7 (AO-7)\r\n" + kLine1 + "\r\n" + kLine2 +
                "\r\nUOSAT 2\r\nU1\r\nU2\r\n" + std::string(80, 'C') +
                "\r\nSATELLITE: OSCAR 7 (AO-7)\r\n");
  // Every line that begins with the name gets the pair; LF stays LF.
  EXPECT_EQ(RewriteElementFile("AO-10\na\nb\nAO-16\nc\nd", "AO-1       ", "n1", "n2"),
            "AO-10\nn1\nn2\nAO-16\nn1\nn2\n");
}

class ElementFileReplaceTest : public ::testing::Test {
 protected:
  ~ElementFileReplaceTest() override { std::filesystem::remove_all(dir); }
  std::string Read(const char* name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::filesystem::path dir = MakeTemporaryDirectory("satwatch-import-");
  Files files{dir};
};

TEST_F(ElementFileReplaceTest, KeepsThePreviousFileAsElementeOld) {
  std::ofstream(dir / "ELEMENTE.DAT") << "first";
  ASSERT_TRUE(ReplaceElementFile(files, "first", "second"));
  EXPECT_EQ(Read("ELEMENTE.DAT"), "second");
  EXPECT_EQ(Read("ELEMENTE.OLD"), "first");
  ASSERT_TRUE(ReplaceElementFile(files, "second", "third"));
  EXPECT_EQ(Read("ELEMENTE.DAT"), "third");
  EXPECT_EQ(Read("ELEMENTE.OLD"), "second");  // the file before the second import
}

TEST_F(ElementFileReplaceTest, AFailedWriteLeavesElementeDatAsItWas) {
  const std::string old = "the element file";
  std::ofstream(dir / "ELEMENTE.DAT") << old;
  {
    const FileSizeLimit limit(old.size() + 4);  // the copy fits, the new file does not
    EXPECT_FALSE(ReplaceElementFile(files, old, old + std::string(100, 'x')));
  }
  EXPECT_EQ(Read("ELEMENTE.DAT"), old);
  {
    const FileSizeLimit limit(4);  // not even the copy
    EXPECT_FALSE(ReplaceElementFile(files, old, "new"));
  }
  EXPECT_EQ(Read("ELEMENTE.DAT"), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);  // DAT and OLD
}

TEST_F(ElementFileReplaceTest, AFailureAtEveryWriteCallLeavesElementeDatAsItWas) {
  const std::string old = "the element file\r\n";
  ForEveryWriteCall(
      [&] {
        std::ofstream(dir / "ELEMENTE.DAT", std::ios::trunc) << old;
        std::ofstream(dir / "ELEMENTE.OLD", std::ios::trunc) << "the file before";
      },
      [&] { return ReplaceElementFile(files, old, "the new element file\r\n"); },
      [&](int call, bool ok) {
        EXPECT_FALSE(ok) << "call " << call;
        EXPECT_EQ(Read("ELEMENTE.DAT"), old) << "call " << call;
        // The copy is either the file before or, once written, the old file.
        const std::string copy = Read("ELEMENTE.OLD");
        EXPECT_TRUE(copy == "the file before" || copy == old) << "call " << call;
        EXPECT_EQ(FolderNames(dir), (std::vector<std::string>{"ELEMENTE.DAT", "ELEMENTE.OLD"}))
            << "call " << call;
      });
}

}  // namespace
}  // namespace satwatch
