/*
 * Connects TRANSPONDERS.DAT to the parser and the saver through Files. LoadTransponders tells a
 * missing file from one that cannot be read and otherwise parses it, ProblemLines turns both kinds
 * of failure into "TRANSPONDERS.DAT : ..." messages, and SaveTransponderCalibration reads and
 * rewrites the file while holding the data lock.
 */
#include "radio/transponder_loading.h"

namespace satwatch {

std::vector<std::string> LoadedTransponders::ProblemLines() const {
  std::vector<std::string> lines;
  if (!unreadable.empty()) lines.push_back(std::string(kTransponderFileName) + " : " + unreadable);
  for (const TransponderLineProblem& problem : file.problems)
    lines.push_back(std::string(kTransponderFileName) + " : line " + std::to_string(problem.line) +
                    " : " + problem.message);
  return lines;
}

LoadedTransponders LoadTransponders(const Files& files) {
  LoadedTransponders loaded;
  const Files::Text text = files.Read(kTransponderFileName);
  // No file is not a problem: present stays false and nothing is reported.
  if (text.missing) return loaded;
  loaded.present = true;
  if (!text.text) {
    loaded.unreadable = text.reason.empty() ? "cannot be read" : text.reason;
    return loaded;
  }
  loaded.file = ReadTransponderText(*text.text);
  return loaded;
}

bool SaveTransponderCalibration(const Files& files, const Transponder& changed) {
  const DataLock lock = files.LockData();  // the change goes into the file as it is
  const Files::Text text = files.Read(kTransponderFileName);
  // A file that exists but cannot be read is left untouched; a missing one is written new, holding
  // only the saved line with no header.
  if (!text.text && !text.missing) return false;
  const std::string current = text.text.value_or(std::string());
  return files.WriteAtomically(kTransponderFileName, WithTransponderSaved(current, changed));
}

}  // namespace satwatch
