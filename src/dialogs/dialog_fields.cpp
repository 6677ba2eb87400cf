#include "dialogs/dialog_fields.h"

namespace satwatch {

DialogFields BuildDialogFields(bool english) {
  const auto pick = [english](const char* englishLabel, const char* germanLabel) {
    return std::string(english ? englishLabel : germanLabel);
  };
  DialogFields fields{
      .setup = {{
          TextField(2, 2, "Locator   : ", 6, 6),
          IntegerField(2, 4, pick("Points    : ", "Punkte    : "), 4),
          RealField(25, 4, pick("Time Shift  : ", "Zeitversch. : "), 3, 0),
          YesNoField(2, 6, pick("AOS on?   : ", "AOS ein?  : ")),
          YesNoField(25, 6, pick("Track on?   : ", "Spur ein?   : ")),
          YesNoField(2, 8, pick("Area on?  : ", "Fleck ein?: ")),
          YesNoField(25, 8, pick("Sound on?   : ", "Sound ein?  : ")),
          YesNoField(2, 10, pick("MILES on?    : ", "MILES ein?   : ")),
          YesNoField(25, 10, pick("Rotor on? : ", "Rotor ein?: ")),
          YesNoField(2, 12, pick("English on?  : ", "English ein? : ")),
          YesNoField(25, 12, pick("SGP4 on?    : ", "SGP4 ein?   : ")),
          YesNoField(2, 14, pick("Precise on?  : ", "Genau ein?   : ")),
          TextField(25, 2, pick("Call sign   : ", "Rufzeichen  : "), 13, 13),
          RealField(25, 14, pick("Height (m)  : ", "H\x94he (m)    : "), 5, 0),
          YesNoField(44, 14, pick("Save?    : ", "Sichern? : ")),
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
  return fields;
}

}  // namespace satwatch
