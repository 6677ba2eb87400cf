/*
 * Exercises the form editor on a headless platform: EditField on one field with scripted keys,
 * RunForm moving among several fields, DrawForm's layout and attributes, and the
 * FormatFieldValue/ParseFieldValue pair. A test draws the form so the value is on screen, queues
 * its keys, then edits. A poll hook set by WatchValue samples the screen each time input is
 * polled, so a test can see the value as it is typed, before it is written back to the variable.
 * Field indices given to the editor count from 1, and the last number passed is the window's
 * width.
 */
#include "ui/form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "state/program_state.h"
#include "ui/form_field.h"

namespace satwatch {
namespace {

constexpr char kCtrlY[] = "\x19";

// A form on a window from column 11, row 8 to column 69, row 21 (59 wide).
class FormTest : public ::testing::Test {
 protected:
  FormTest() { host.screen.SetWindow(kLeft, kTop, 69, 21); }

  // The shown value of a field: width characters from where the value begins.
  std::string Shown(const FormField& field, int width) const {
    // For IntegerField(2, 2, "N: ", 5) the value starts at screen column 11 + 2 - 1 + 3 = 15, on
    // row 8 + 2 - 1 = 9; RowText is indexed from 0, hence column - 1.
    const int column = kLeft + field.column - 1 + static_cast<int>(field.label.size());
    return host.screen.RowText(kTop + field.row - 1)
        .substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width));
  }

  // Records every distinct text the value shows while the keys are read.
  void WatchValue(const FormField& field, int width) {
    // The hook captures field and width by value and runs on every poll; repeats of the last text
    // are dropped, so seen holds one entry per change rather than one per poll.
    host.input.SetPollHook([this, field, width] {
      const std::string now = Shown(field, width);
      if (seen.empty() || seen.back() != now) seen.push_back(now);
    });
  }

  // Replaces the form with this one field and draws it before editing, then queues all keys so
  // EditField reads them in order; the exit code is passed back.
  FormExit EditOne(const FormField& field, FieldRef value, std::string_view keys) {
    fields = {field};
    values = {value};
    DrawForm(state.ui, host.screen, state.settings.monochrome, values, fields);
    host.input.PushKeys(keys);
    return EditField(state.ui, host.platform(), state.settings.monochrome, values, fields, 1, 59);
  }

  static constexpr int kLeft = 11, kTop = 8;
  HeadlessPlatform host;
  ProgramState state;
  std::vector<FormField> fields;
  FormValues values;
  std::vector<std::string> seen;
};

TEST_F(FormTest, IntegerDigitsEnterLikeACalculator) {
  std::int16_t number = 0;
  const FormField field = IntegerField(2, 2, "N: ", 5);
  WatchValue(field, 5);
  // Digits enter from the right; backspace drops the last one, Ctrl-Y clears to 0, and Enter then
  // stores that 0.
  EditOne(field, &number, std::string("123\b") + kCtrlY + "\r");
  const std::vector<std::string> expected{"    0", "    1", "   12", "  123", "   12", "    0"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(number, 0);
}

TEST_F(FormTest, NumberFieldKeyRules) {
  struct Case {
    const char* name;
    FieldType type;
    int width;
    int start;
    std::string keys;
    std::string shown;
    int value;
  };
  // A digit that would overflow the width or the type's range is refused: 3276 then 8 would be
  // 32768, past the 16-bit maximum, so 3276 stays, while 7 gives 32767; -3276 then 8 gives -32768,
  // which fits. Minus flips the sign wherever it is typed, so typing it twice gives 7 back, but it
  // needs a free column: 12345 fills width 5 and stays positive. A byte field takes no sign and
  // refuses 256, keeping 25.
  const Case cases[] = {
      {"digits", FieldType::kInteger, 5, 0, "123\r", "  123", 123},
      {"backspace", FieldType::kInteger, 5, 0, "123\b\r", "   12", 12},
      {"full field refuses a digit", FieldType::kInteger, 5, 12345, "6\r", "12345", 12345},
      {"16-bit limit takes the digit back", FieldType::kInteger, 6, 3276, "8\r", "  3276", 3276},
      {"16-bit limit reached", FieldType::kInteger, 6, 3276, "7\r", " 32767", 32767},
      {"negative limit", FieldType::kInteger, 6, -3276, "8\r", "-32768", -32768},
      {"minus before the digits", FieldType::kInteger, 5, 0, "-5\r", "   -5", -5},
      {"minus after a digit", FieldType::kInteger, 5, 0, "5-\r", "   -5", -5},
      {"minus twice", FieldType::kInteger, 5, 7, "--\r", "    7", 7},
      {"minus on a full field does nothing", FieldType::kInteger, 5, 12345, "-\r", "12345", 12345},
      {"backspace leaves a lone minus as 0", FieldType::kInteger, 5, -5, "\b\r", "    0", 0},
      {"clear", FieldType::kInteger, 5, 321, std::string(kCtrlY) + "\r", "    0", 0},
      {"letters and blanks ignored", FieldType::kInteger, 5, 0, "a 1\r", "    1", 1},
      {"byte takes 255", FieldType::kByte, 3, 0, "255\r", "255", 255},
      {"byte refuses a digit above 255", FieldType::kByte, 3, 0, "256\r", " 25", 25},
      {"byte has no sign", FieldType::kByte, 3, 4, "-\r", "  4", 4},
      {"width 1 replaces its 0", FieldType::kInteger, 1, 0, "7\r", "7", 7},
      {"width 1 full", FieldType::kInteger, 1, 7, "8\r", "7", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both variables are set from start; the FieldRef binds the one that matches the field type,
    // and only that one is compared afterwards.
    std::int16_t integer = static_cast<std::int16_t>(c.start);
    std::uint8_t byte = static_cast<std::uint8_t>(c.start);
    const FormField field = c.type == FieldType::kByte ? ByteField(2, 2, "N: ", c.width)
                                                       : IntegerField(2, 2, "N: ", c.width);
    const FieldRef ref = c.type == FieldType::kByte ? FieldRef(&byte) : FieldRef(&integer);
    // Every case ends with Enter, which leaves the field with kNext.
    EXPECT_EQ(EditOne(field, ref, c.keys), FormExit::kNext);
    EXPECT_EQ(Shown(field, c.width), c.shown);
    EXPECT_EQ(c.type == FieldType::kByte ? byte : integer, c.value);
  }
}

TEST_F(FormTest, RealFieldIsTidiedWhileEditingAndFormattedAfter) {
  Real value = 1.5L;
  // Width 5: after editing the value is formatted with as many decimals as fit, so 1.5 shows as
  // 1.500.
  const FormField field = RealField(2, 2, "Inc: ", 5, 10);
  fields = {field};
  values = {&value};
  DrawForm(state.ui, host.screen, state.settings.monochrome, values, fields);
  EXPECT_EQ(Shown(field, 5), "1.500");
  WatchValue(field, 5);
  host.input.PushKeys("\r");
  EditField(state.ui, host.platform(), state.settings.monochrome, values, fields, 1, 59);
  ASSERT_EQ(seen.size(), 1u);
  // Enter with no change writes the same value back and restores the full format.
  EXPECT_EQ(seen[0], "  1.5");  // while the key is awaited
  EXPECT_EQ(Shown(field, 5), "1.500");
  EXPECT_EQ(value, 1.5L);
}

TEST_F(FormTest, RealFieldKeyRules) {
  struct Case {
    const char* name;
    Real start;
    std::string keys;
    std::string shown;  // after leaving, formatted
    Real value;
  };
  // After leaving, the decimals shrink as the integer part grows: -1.5 gives -1.50, 12 gives
  // 12.00, 2345 gives "2345." with no room for a decimal. While editing, 90 shows without a point,
  // so backspace leaves 9. A point that would make 12345 six characters long pushes out the first
  // digit, leaving 2345.
  const Case cases[] = {
      {"typed with a point", 0, "1.5\r", "1.500", 1.5L},
      {"whole number loses its point while editing", 90, "\b\r", "9.000", 9},
      {"second point ignored", 0, "1..5\r", "1.500", 1.5L},
      {"sign toggle", 1.5L, "-\r", "-1.50", -1.5L},
      {"trailing point dropped", 0, "12.\r", "12.00", 12},
      {"clear", 45.25L, std::string(kCtrlY) + "\r", "0.000", 0},
      {"point without room pushes the first digit out", 12345, ".\r", "2345.", 2345},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Real value = c.start;
    const FormField field = RealField(2, 2, "E: ", 5, 10);
    EditOne(field, &value, c.keys);
    EXPECT_EQ(Shown(field, 5), c.shown);
    EXPECT_NEAR(static_cast<double>(value), static_cast<double>(c.value), 1e-12);
  }
}

TEST_F(FormTest, YesNoInGerman) {
  state.ui.formsEnglish = false;
  bool flag = false;
  const FormField field = YesNoField(2, 2, "AOS ein?  : ");
  WatchValue(field, 4);
  // The first sample is taken before any key is read and shows the starting NEIN; after E and Y
  // the field shows JA, padded to 4 columns, and the flag is set.
  EditOne(field, &flag, "EY\r");
  EXPECT_EQ(seen.front(), "NEIN");
  EXPECT_EQ(Shown(field, 4), "JA  ");
  EXPECT_TRUE(flag);

  EditOne(field, &flag, "n\r");
  EXPECT_EQ(Shown(field, 4), "NEIN");
  EXPECT_FALSE(flag);

  flag = true;
  // Ctrl-Y sets a yes/no field to no.
  EditOne(field, &flag, std::string(kCtrlY) + "\r");
  EXPECT_FALSE(flag);

  state.ui.formsEnglish = true;
  // In English, j also gives yes, shown as YES.
  EditOne(field, &flag, "j\r");
  EXPECT_EQ(Shown(field, 4), "YES ");
  EXPECT_TRUE(flag);
}

TEST_F(FormTest, TextFieldEditing) {
  struct Case {
    const char* name;
    std::string start;
    std::vector<KeyWord> extended;  // pushed after the typed keys, before Enter
    std::string keys;
    std::string value;
    FormExit exit = FormExit::kNext;
  };
  // TextField(2, 2, "Name: ", 10, 10) holds up to 10 characters: the eleventh ends the edit with
  // kFull, and the text keeps the first ten.
  const Case cases[] = {
      // The field says so: the form tells the user instead of cutting quietly.
      {"eleventh character refused", "", {}, "ABCDEFGHIJK", "ABCDEFGHIJ", FormExit::kFull},
      {"backspace", "ABC", {}, "\b", "AB"},
      {"clear", "ABC", {}, kCtrlY, ""},
      {"F1 types nothing", "AB", {keys::kF1}, "", "AB"},
      {"del at the start", "ABC", {keys::kCtrlLeft, keys::kDel}, "", "BC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.start;
    fields = {TextField(2, 2, "Name: ", 10, 10)};
    values = {&text};
    DrawForm(state.ui, host.screen, state.settings.monochrome, values, fields);
    host.input.PushKeys(c.keys);
    for (KeyWord key : c.extended) host.input.PushKey(key);
    host.input.PushKeys("\r");
    EXPECT_EQ(
        EditField(state.ui, host.platform(), state.settings.monochrome, values, fields, 1, 59),
        c.exit);
    EXPECT_EQ(text, c.value);
    // Unused value columns show '_', so the shown text always fills the 10 columns.
    EXPECT_EQ(Shown(fields[0], 10), text + std::string(10 - text.size(), '_'));
    // Back on the field after a refusal, Enter goes on.
    if (c.exit == FormExit::kFull) {
      // The Enter queued after the refused K is still unread; this second call takes it.
      EXPECT_EQ(
          EditField(state.ui, host.platform(), state.settings.monochrome, values, fields, 1, 59),
          FormExit::kNext);
    }
  }
}

TEST_F(FormTest, TextCursorKeysInsertWhereTheCursorStands) {
  // Trace: ABC with the cursor at the end; two Lefts put it after A, and x gives AxBC; Ctrl-Left
  // goes to the start here, and y gives yAxBC; Ctrl-Right goes behind the last character here, and
  // z gives yAxBCz; Left and backspace remove C; Right returns to the end, and ! gives yAxBz!.
  std::string text = "ABC";
  fields = {TextField(2, 2, "Name: ", 10, 10)};
  values = {&text};
  host.input.PushKey(keys::kLeft);
  host.input.PushKey(keys::kLeft);
  host.input.PushKeys("x");
  host.input.PushKey(keys::kCtrlLeft);
  host.input.PushKeys("y");
  host.input.PushKey(keys::kCtrlRight);
  host.input.PushKeys("z");
  host.input.PushKey(keys::kLeft);
  host.input.PushKeys("\b");
  host.input.PushKey(keys::kRight);  // back behind the last character
  host.input.PushKeys("!\r");
  EditField(state.ui, host.platform(), state.settings.monochrome, values, fields, 1, 59);
  EXPECT_EQ(text, "yAxBz!");
}

TEST_F(FormTest, CharacterField) {
  char ch = 'A';
  const FormField field = CharacterField(2, 2, "C: ");
  EditOne(field, &ch, "q\r");
  EXPECT_EQ(ch, 'q');
  // Backspace turns the single character into a blank.
  EditOne(field, &ch, "\b\r");
  EXPECT_EQ(ch, ' ');
  host.input.PushKey(keys::kF1);  // a function key types nothing (not its scan code ';')
  // EditOne queues its Enter behind the F1 pushed above, so F1 is read first.
  EditOne(field, &ch, "\r");
  EXPECT_EQ(ch, ' ');
}

TEST_F(FormTest, ExitCodes) {
  std::int16_t number = 0;
  const FormField field = IntegerField(2, 2, "N: ", 5);
  // Control characters choose the exit: Esc leaves, 0x05 goes to the previous field and 0x18 to
  // the next one down, the same exits Up and Down give.
  EXPECT_EQ(EditOne(field, &number, "\r"), FormExit::kNext);
  EXPECT_EQ(EditOne(field, &number, "\x1b"), FormExit::kLeave);
  EXPECT_EQ(EditOne(field, &number, "\x05"), FormExit::kPrevious);
  EXPECT_EQ(EditOne(field, &number, "\x18"), FormExit::kDown);
  host.input.PushKey(keys::kUp);
  EXPECT_EQ(EditOne(field, &number, ""), FormExit::kPrevious);
  host.input.PushKey(keys::kDown);
  EXPECT_EQ(EditOne(field, &number, ""), FormExit::kDown);
  // Esc keeps the digit typed before it, so number ends as 9.
  EXPECT_EQ(EditOne(field, &number, "\n9\x1b"), FormExit::kLeave);  // line feed does nothing
  EXPECT_EQ(number, 9);
}

class RunFormTest : public FormTest {
 protected:
  // Three 4-wide integer fields on form rows 2 to 4, bound to a, b and c.
  RunFormTest() {
    fields = {IntegerField(2, 2, "A: ", 4), IntegerField(2, 3, "B: ", 4),
              IntegerField(2, 4, "C: ", 4)};
    values = {&a, &b, &c};
  }
  void Run() { RunForm(state.ui, host.platform(), state.settings.monochrome, values, fields, 59); }
  std::int16_t a = 0, b = 0, c = 0;
};

TEST_F(RunFormTest, UpOnTheFirstFieldGoesToTheLast) {
  host.input.PushKey(keys::kUp);
  host.input.PushKeys("7\r");  // Enter on the last field ends the form
  Run();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(c, 7);
  EXPECT_TRUE(host.input.ScriptEmpty());
}

TEST_F(RunFormTest, DownOnTheLastFieldGoesToTheFirst) {
  // Three Downs go from A to B, then C, then back to A, so the 5 lands in a.
  host.input.PushKey(keys::kDown);
  host.input.PushKey(keys::kDown);
  host.input.PushKey(keys::kDown);
  host.input.PushKeys("5\x1b");
  Run();
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 0);
}

TEST_F(RunFormTest, EscKeepsTheValuesEditedBefore) {
  host.input.PushKeys("1\r2\x1b");
  Run();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 0);
}

TEST_F(RunFormTest, EnterRunsThroughAndPlaceholdersAreSkipped) {
  // The placeholder sits between A and B with an empty value; Enter on A moves straight to B, so 3
  // goes to b.
  fields.insert(fields.begin() + 1, PlaceholderField());
  values.insert(values.begin() + 1, std::monostate{});
  host.input.PushKeys("1\r3\r4\r");
  Run();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(c, 4);
  EXPECT_TRUE(host.input.ScriptEmpty());
}

TEST_F(RunFormTest, DrawFormColoursAndUnderscores) {
  std::string name = "AB";
  bool flag = true;
  fields = {TextField(2, 2, "Name: ", 6, 6), YesNoField(2, 3, "On: ")};
  values = {&name, &flag};
  host.screen.SetAttribute(0x30);  // black on cyan, as the dialogs open
  DrawForm(state.ui, host.screen, state.settings.monochrome, values, fields);
  // Row 9 is form row 2, and index 11 is screen column 12 = kLeft + 2 - 1; the 2-character value
  // is padded with '_' to its length of 6.
  EXPECT_EQ(host.screen.RowText(9).substr(11, 12), "Name: AB____");
  EXPECT_EQ(host.screen.RowText(10).substr(11, 8), "On: YES ");
  EXPECT_EQ(host.screen.AttributeAt(12, 9), 0x30);  // label black
  // Column 18 is the first value column: 12 plus the 6-character label.
  EXPECT_EQ(host.screen.AttributeAt(18, 9), 0x31);  // value blue
  EXPECT_EQ(host.screen.AttributeAt(20, 9), 0x31);  // the '_' too

  state.settings.monochrome = true;
  host.screen.SetAttribute(0x70);
  DrawForm(state.ui, host.screen, state.settings.monochrome, values, fields);
  // In monochrome the value keeps the current attribute unchanged.
  EXPECT_EQ(host.screen.AttributeAt(18, 9), 0x70);
}

TEST_F(FormTest, ValuePastTheRightEdgeContinuesOnTheNextRow) {
  host.screen.SetWindow(kLeft, kTop, kLeft + 19, 21);  // 20 columns
  std::string text = "AB";
  // With the window spanning screen columns 11 to 30, value column 19 is screen column 29, which
  // leaves room for only two characters on this row.
  fields = {TextField(13, 2, "Name: ", 6, 6)};  // the value starts at column 19
  values = {&text};
  DrawForm(state.ui, host.screen, state.settings.monochrome, values, fields);
  // Index kLeft + 17 is screen column 29, so AB fills columns 29 and 30; the four '_' continue on
  // the next row from the window's left edge.
  EXPECT_EQ(host.screen.RowText(kTop + 1).substr(kLeft + 17, 2), "AB");
  EXPECT_EQ(host.screen.RowText(kTop + 2).substr(kLeft - 1, 4), "____");
  host.input.SetPollHook([this] {
    if (seen.empty()) {
      seen.push_back(std::to_string(host.screen.CursorScreenColumn()) + "," +
                     std::to_string(host.screen.CursorScreenRow()));
    }
  });
  host.input.PushKeys("\r");
  EditField(state.ui, host.platform(), state.settings.monochrome, values, fields, 1, 20);
  // Behind "AB" is the value's third character: column 1 of the next row.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], std::to_string(kLeft) + "," + std::to_string(kTop + 2));
}

TEST(FormValue, FormatAndParse) {
  std::int16_t integer = -12;
  Real real = 90;
  std::uint8_t byte = 7;
  bool flag = false;
  std::string text = "ABCDEFGH";
  const std::vector<FormField> fields{IntegerField(1, 1, "", 4), RealField(1, 2, "", 5, 10),
                                      ByteField(1, 3, "", 3),    YesNoField(1, 4, ""),
                                      TextField(1, 5, "", 4, 4), RealField(1, 6, "", 3, 0)};
  // The sixth field shares real with the second, but RealField(1, 6, "", 3, 0) formats the same 90
  // as " 90" where the second gives "90.00". The last argument of FormatFieldValue picks the
  // language: false gives NEIN.
  const FormValues values{&integer, &real, &byte, &flag, &text, &real};
  EXPECT_EQ(FormatFieldValue(fields, values, 1, true), " -12");
  EXPECT_EQ(FormatFieldValue(fields, values, 2, true), "90.00");
  EXPECT_EQ(FormatFieldValue(fields, values, 3, true), "  7");
  EXPECT_EQ(FormatFieldValue(fields, values, 4, false), "NEIN");
  EXPECT_EQ(FormatFieldValue(fields, values, 6, true), " 90");

  // Leading blanks are skipped and a $ reads the digits as hex, so $1F gives 31; a trailing blank,
  // or a value past the 16-bit range, fails.
  EXPECT_EQ(ParseFieldValue(fields, values, 1, "  $1F", true), kParseOk);
  EXPECT_EQ(integer, 31);
  EXPECT_NE(ParseFieldValue(fields, values, 1, "12 ", true), kParseOk);
  EXPECT_EQ(integer, 0);  // a failed number is stored as 0
  EXPECT_NE(ParseFieldValue(fields, values, 1, "40000", true), kParseOk);
  EXPECT_EQ(ParseFieldValue(fields, values, 2, " -1.25", true), kParseOk);
  EXPECT_EQ(real, -1.25L);
  EXPECT_NE(ParseFieldValue(fields, values, 2, "-", true), kParseOk);
  EXPECT_EQ(real, 0);
  // Byte 256 reports kParseTooLarge and stores 0.
  EXPECT_EQ(ParseFieldValue(fields, values, 3, "256", true), kParseTooLarge);
  EXPECT_EQ(byte, 0);
  EXPECT_EQ(ParseFieldValue(fields, values, 4, "JA  ", false), kParseOk);
  EXPECT_TRUE(flag);
  EXPECT_EQ(ParseFieldValue(fields, values, 4, "JA  ", true), kParseOk);
  EXPECT_FALSE(flag);  // "JA  " is no yes in English
  EXPECT_EQ(ParseFieldValue(fields, values, 5, "ABCDEFGH", true), kParseOk);
  EXPECT_EQ(text, "ABCD");  // held to the field's length
}

}  // namespace
}  // namespace satwatch
