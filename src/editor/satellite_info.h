#pragma once
// The notes about the satellites, kept in SATINFO.ENG (English) or SATINFO.TXT
// (German) and opened in the editor at the satellite's section.

#include <string_view>

#include "editor/text_buffer.h"
#include "platform/platform.h"
#include "state/program_state.h"

namespace satwatch {

// The notes file of the language.
std::string_view NotesFileName(bool english);

// The number (from 1) of the first line that begins with name, letters
// compared in capitals; a blank in name matches any character, and a line
// shorter than name counts as ending in blanks. 0 when no line does.
int FindNoteSection(const TextBuffer& notes, std::string_view name);

// Adds a section for satellite at its place: before the section of the
// first satellite after it in the table that has one, else at the end; a
// blank line parts it from the text before. The section is the satellite's
// name line and one indented line for the note; a file that ended with a
// line end still does. Returns the number of the note line.
int AddNoteSection(TextBuffer& notes, const SatelliteTable& table, int satellite);

// Opens the notes in the editor at the satellite's section, or, when the file
// has none, says so, offers to add one (opened there) and otherwise opens
// them at the end. A missing file is created
// empty. A changed text is written back unless it was not loaded whole or
// memory ran short; a failed write leaves the old file and is reported.
void ShowSatelliteInfo(ProgramState& state, Platform& platform, int satellite);

}  // namespace satwatch
