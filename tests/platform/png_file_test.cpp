/*
 * Tests the PNG writer and reader in a fresh temporary directory. A surface striped with all
 * sixteen colours must be written, carry the PNG signature and read back pixel for pixel. A failed
 * write, whether from a file size limit or from a failure at each of the writer's system calls in
 * turn, must return false, keep the old file's bytes and leave no other name in the directory.
 * Each test removes its directory at the end.
 */
#include "platform/png_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/file_size_limit.h"
#include "common/write_failures.h"
#include "platform/headless.h"

namespace satwatch {
namespace {

// The names in a directory, to see that no temporary file stayed behind.
std::vector<std::string> Names(const std::filesystem::path& directory) {
  // The order of directory_iterator is unspecified, so a comparison against a longer list could
  // fail on order alone; the tests only ever expect one name.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  return names;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Sixteen stripes of 40 pixels span the 640 pixel width, one for each colour from 0 to 15.
TEST(PngFile, EveryColourComesBackAtItsPixel) {
  const auto directory = MakeTemporaryDirectory();
  GraphicsSurface s;
  for (int c = 0; c < 16; ++c) {
    s.SetFillColour(c);
    s.Bar(c * 40, 0, c * 40 + 39, 479);
  }
  // The red pixel breaks the last stripe at the final pixel, so a reader that drops or shifts the
  // end of the last row fails the comparison.
  s.PutPixel(639, 479, 4);
  const auto path = directory / "picture.png";
  ASSERT_TRUE(WritePng(s, path));
  // Bytes 1 to 3 of any PNG signature are the letters "PNG", after a first byte of 0x89.
  EXPECT_EQ(ReadBytes(path).substr(1, 3), "PNG");
  const auto back = ReadPng(path);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Pixels(), s.Pixels());
  // After a successful write, only the finished file is left and no temporary one.
  EXPECT_EQ(Names(directory), std::vector<std::string>{"picture.png"});
  std::filesystem::remove_all(directory);
}

TEST(PngFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  const auto directory = MakeTemporaryDirectory();
  const auto path = directory / "map.png";
  { std::ofstream(path) << "old picture"; }
  GraphicsSurface s;
  {
    // A full disk: the picture does not fit.
    const FileSizeLimit limit(64);
    EXPECT_FALSE(WritePng(s, path));
  }
  EXPECT_EQ(ReadBytes(path), "old picture");
  EXPECT_EQ(Names(directory), std::vector<std::string>{"map.png"});
  // The disk fails at each of the writer's system calls in turn.
  ForEveryWriteCall([&] { std::ofstream(path, std::ios::trunc) << "old picture"; },
                    [&] { return WritePng(s, path); },
                    [&](int call, bool ok) {
                      EXPECT_FALSE(ok) << "call " << call;
                      EXPECT_EQ(ReadBytes(path), "old picture") << "call " << call;
                      EXPECT_EQ(FolderNames(directory), std::vector<std::string>{"map.png"})
                          << "call " << call;
                    });
  // The old text is put back because the last injected failure may have left the file in any
  // state; ReadPng then meets bytes that are not a PNG.
  std::ofstream(path, std::ios::trunc) << "old picture";
  // The parent directory does not exist, so the write cannot even start.
  EXPECT_FALSE(WritePng(s, directory / "missing" / "map.png"));
  EXPECT_FALSE(ReadPng(path).has_value());  // not a PNG at all
  std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace satwatch
