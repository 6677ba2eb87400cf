#include "platform/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/headless.h"

namespace satwatch {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(host.Directory() / name) << text;
  }
  HeadlessPlatform host;
  Files files{host.Directory()};
};

TEST_F(FilesTest, MissingAndUnreadableAreToldApart) {
  Write("SATELLIT.INI", "CALL = X;\n");
  const Files::Text found = files.Read("satellit.ini");
  ASSERT_TRUE(found.text.has_value());
  EXPECT_EQ(*found.text, "CALL = X;\n");
  EXPECT_FALSE(found.missing);

  const Files::Text missing = files.Read("rotor.ini");
  EXPECT_FALSE(missing.text.has_value());
  EXPECT_TRUE(missing.missing);

  // There, but nothing to read in it.
  fs::create_directory(host.Directory() / "ELEMENTE.DAT");
  const Files::Text folder = files.Read("elemente.dat");
  EXPECT_FALSE(folder.text.has_value());
  EXPECT_FALSE(folder.missing);
  EXPECT_EQ(folder.reason, "Is a directory");
}

// A UTF-8 byte-order mark at the start of a data file is left out, so that
// the first set's name (or the first setting) reads as written; elsewhere it
// stays.
TEST_F(FilesTest, AByteOrderMarkAtTheStartIsLeftOut) {
  const struct {
    std::string file, read;
  } cases[] = {
      {"\xEF\xBB\xBFISS\r\n1 25544", "ISS\r\n1 25544"},
      {"\xEF\xBB\xBF", ""},
      {"ISS\xEF\xBB\xBF", "ISS\xEF\xBB\xBF"},
      {"\xEF\xBB"
       "ISS",
       "\xEF\xBB"
       "ISS"},
      {"\xEF\xBB\xBF\xEF\xBB\xBFX", "\xEF\xBB\xBFX"},  // only one mark is a mark
  };
  for (const auto& c : cases) {
    Write("ELEMENTE.DAT", c.file);
    EXPECT_EQ(files.ReadAll("elemente.dat"), c.read);
  }
}

TEST_F(FilesTest, UnreadableFileAndUnlistableDirectory) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
  Write("ROTOR.INI", "MODE = 1;\n");
  fs::permissions(host.Directory() / "ROTOR.INI", fs::perms::none);
  const Files::Text locked = files.Read("rotor.ini");
  EXPECT_FALSE(locked.text.has_value());
  EXPECT_FALSE(locked.missing);
  EXPECT_EQ(locked.reason, "Permission denied");
  fs::permissions(host.Directory() / "ROTOR.INI", fs::perms::owner_all);

  // A directory that may be entered but not listed: upper-case names are found.
  Write("SATMODE.DAT", "SAT\n");
  fs::permissions(host.Directory(), fs::perms::owner_exec);
  const Files::Text upper = files.Read("satmode.dat");
  fs::permissions(host.Directory(), fs::perms::owner_all);
  ASSERT_TRUE(upper.text.has_value());
  EXPECT_EQ(*upper.text, "SAT\n");
}

}  // namespace
}  // namespace satwatch

namespace satwatch {
namespace {

// A file replaced on disk shows by its stamp; the stamp finds names case-blind.
TEST(FileStamp, ChangesWhenTheFileIsReplaced) {
  HeadlessPlatform host;
  Files files{host.Directory()};
  EXPECT_FALSE(files.Stamp("elemente.dat").has_value());
  std::ofstream(host.Directory() / "ELEMENTE.DAT") << "first";
  const auto first = files.Stamp("elemente.dat");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->size, 5u);
  EXPECT_EQ(files.Stamp("ELEMENTE.DAT"), first);
  ASSERT_TRUE(files.WriteAtomically("ELEMENTE.DAT", "second"));
  EXPECT_NE(files.Stamp("elemente.dat"), first);
}

}  // namespace
}  // namespace satwatch
