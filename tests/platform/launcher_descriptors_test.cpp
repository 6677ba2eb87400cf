// A program started for a pass's event sees only standard input, output and
// error, even when this program holds a file open without close-on-exec, and
// its error output blocks as an ordinary one does (the pipe's non-blocking
// flag is ours alone).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/process_launcher.h"

namespace satwatch {
namespace {

TEST(LauncherDescriptors, ProgramSeesOnlyTheStandardThree) {
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("satwatch-fds-" + std::to_string(::getpid()));
  // A file opened the old way, inheritable.
  const int leaky = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(leaky, 3);
  // The program lists its open descriptors (the listing's own is gone by
  // then) and whether its error output blocks.
  const std::string script =
      "import os, fcntl, sys\n"
      "fds = [int(f) for f in os.listdir('/proc/self/fd')]\n"
      "open_fds = []\n"
      "for f in sorted(fds):\n"
      "    try:\n"
      "        os.fstat(f); open_fds.append(f)\n"
      "    except OSError:\n"
      "        pass\n"
      "blocking = not (fcntl.fcntl(2, fcntl.F_GETFL) & os.O_NONBLOCK)\n"
      "open(sys.argv[1], 'w').write(' '.join(map(str, open_fds)) + (' blocking' if blocking else "
      "''))\n";
  SpawnLauncher launcher;
  std::string error;
  ASSERT_GT(launcher.Launch("ONAOS", {"python3", "-c", script, out.string()}, {}, error), 0)
      << error;
  for (int i = 0; i < 2000 && launcher.Running() > 0; ++i) {
    launcher.Reap();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::close(leaky);
  std::ifstream file(out);
  std::stringstream text;
  text << file.rdbuf();
  std::filesystem::remove(out);
  EXPECT_EQ(text.str(), "0 1 2 blocking");
}

}  // namespace
}  // namespace satwatch
