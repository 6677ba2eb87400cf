#pragma once
// Runs the satwatch binary as a separate program, as a user would from a
// shell, and collects its exit status, standard output and standard error.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace satwatch {

struct CommandRun {
  int status = -1;
  std::string out, err;
};

// `satwatch --dir DIR ARGUMENTS`; ARGUMENTS is passed through the shell as written.
inline CommandRun RunSatwatch(const std::filesystem::path& dir, const std::string& arguments) {
  const std::filesystem::path errFile = std::filesystem::temp_directory_path() /
                                        ("satwatch-run-" + std::to_string(getpid()) + ".err");
  const std::string command = "'" + std::string(SATWATCH_BINARY) + "' --dir '" + dir.string() +
                              "' " + arguments + " 2>'" + errFile.string() + "'";
  CommandRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errFile);
  run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  std::error_code ec;
  std::filesystem::remove(errFile, ec);
  return run;
}

}  // namespace satwatch
