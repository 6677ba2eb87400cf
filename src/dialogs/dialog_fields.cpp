/*
 * Builds the field lists of the setup and prediction dialogs, with each label in English or German
 * as chosen. The order of each list is the order in which Enter walks its fields, so moving an
 * entry changes that walk. A field's column and row are its first two arguments.
 */
#include "dialogs/dialog_fields.h"

namespace satwatch {

namespace {

// The setup's two columns: each label 15 wide, its value at least one blank
// behind the colon and well clear of the right column.
constexpr int kSetupLeft = 2;
// Left labels take columns 2 to 16 and right labels columns 32 to 46, so a left value has columns
// 17 to 31 before the right label begins.
constexpr int kSetupRight = 32;

}  // namespace

DialogFields BuildDialogFields(bool english) {
  // Copies the chosen label into a std::string. Labels that are the same in both languages, such
  // as Locator or Start, are passed as they stand and skip this.
  const auto pick = [english](const char* englishLabel, const char* germanLabel) {
    return std::string(english ? englishLabel : germanLabel);
  };
  // Designated initializers fill setup and then prediction in their declaration order. The
  // prediction fields share columns 2 and 25, and their second argument gives the line.
  DialogFields fields{
      // Read row by row, left then right, as Enter walks them: the station
      // first, then the map and the switches, Save last.
      .setup = {{
          TextField(kSetupLeft, 1, pick("Call sign    : ", "Rufzeichen   : "), 13, 13),
          TextField(kSetupRight, 1, "Locator      : ", 6, 6),
          RealField(kSetupLeft, 3, pick("Height (m)   : ", "H\x94he (m)     : "), 5, 0),
          RealField(kSetupRight, 3, pick("Time shift   : ", "Zeitversch.  : "), 3, 0),
          IntegerField(kSetupLeft, 5, pick("Points       : ", "Punkte       : "), 4),
          YesNoField(kSetupRight, 5, pick("AOS on?      : ", "AOS ein?     : ")),
          YesNoField(kSetupLeft, 7, pick("Track on?    : ", "Spur ein?    : ")),
          YesNoField(kSetupRight, 7, pick("Area on?     : ", "Fleck ein?   : ")),
          YesNoField(kSetupLeft, 9, pick("Sound on?    : ", "Sound ein?   : ")),
          YesNoField(kSetupRight, 9, pick("MILES on?    : ", "MILES ein?   : ")),
          YesNoField(kSetupLeft, 11, pick("Rotor on?    : ", "Rotor ein?   : ")),
          YesNoField(kSetupRight, 11, pick("English on?  : ", "English ein? : ")),
          YesNoField(kSetupLeft, 13, pick("SGP4 on?     : ", "SGP4 ein?    : ")),
          YesNoField(kSetupRight, 13, pick("Precise on?  : ", "Genau ein?   : ")),
          YesNoField(kSetupLeft, 14, pick("Save?        : ", "Sichern?     : ")),
      }},
      .prediction = {{
          TextField(2, 2, pick("Day   : ", "Tag   : "), 2, 2),
          TextField(2, 3, pick("Month : ", "Monat : "), 2, 2),
          TextField(2, 4, pick("Year  : ", "Jahr  : "), 2, 2),
          TextField(2, 5, "Start (h) : ", 2, 2),
          TextField(25, 5, "Start (min) : ", 2, 2),
          TextField(2, 7, pick("Durat.(d) : ", "Dauer (d) : "), 3, 3),
          TextField(2, 8, pick("Durat.(h) : ", "Dauer (h) : "), 2, 2),
          TextField(25, 8, pick("Durat.(min) : ", "Dauer (min) : "), 2, 2),
          RealField(2, 9, "Increment (min): ", 5, 10),
          RealField(2, 11, "elev (min)  : ", 5, 10),
          RealField(25, 11, "elev (max)  : ", 5, 10),
          YesNoField(2, 13, pick("short output?  : ", "Kurzform?      : ")),
          TextField(25, 13, pick("Output File  : ", "Ausgabedatei : "), kOutputNameLength,
                    kOutputNameLength),
      }},
  };
  // Each call builds the lists afresh, so a change of language is taken by calling again.
  return fields;
}

}  // namespace satwatch
