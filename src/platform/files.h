#pragma once
// The working directory's files. Names are found case-blind (satellit.ini finds
// SATELLIT.INI); files the program rewrites are written to a temporary file and
// renamed over the old one only after a complete, checked write.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace satwatch {

class Files {
 public:
  explicit Files(std::filesystem::path directory) : directory_(std::move(directory)) {}
  const std::filesystem::path& Directory() const { return directory_; }

  // The existing file whose name matches case-blind, or nullopt.
  std::optional<std::filesystem::path> Find(std::string_view name) const;
  // The path to create a file under: the existing case-blind match, or the name as given.
  std::filesystem::path PathFor(std::string_view name) const;

  // Whole file as bytes, or nullopt when it cannot be read.
  std::optional<std::string> ReadAll(std::string_view name) const;
  // Splits text into lines (LF or CR LF; a final line without LF counts).
  static std::vector<std::string> SplitLines(std::string_view text);
  // Writes through a temporary file and renames it over the target; false on any failure,
  // in which case the old file is untouched.
  bool WriteAtomically(std::string_view name, std::string_view content) const;

 private:
  std::filesystem::path directory_;
};

}  // namespace satwatch
