/*
 * Checks AskYesNo on the toolkit fixture's headless screen and scripted keys: where its box is
 * drawn and in which attributes, how the box width follows the question, and which keys answer yes
 * or no. Keys are pushed before each call, since AskYesNo reads them from the script.
 */
#include "ui/ask_yes_no.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit_fixture.h"

namespace satwatch {
namespace {

class AskYesNoTest : public ToolkitTest {};

TEST_F(AskYesNoTest, QuitBoxSpansColumnsThirtyToFiftyRowsNineToEleven) {
  const struct {
    bool monochrome;
    // Per case: the attribute of the box's middle row, and the attribute that must be in force
    // again after the call.
    std::uint8_t box, after;
  } cases[] = {{false, 0x4E, 0x70}, {true, 0x70, 0x0F}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.monochrome);
    state.settings.monochrome = c.monochrome;
    screen().SetWindow(1, 1, 80, 25);
    screen().ClearWindow();
    // The box lands on the same screen cells even though a smaller window is set, and this window
    // must be back afterwards.
    screen().SetWindow(3, 4, 60, 20);
    headless.input.PushKeys("n");
    EXPECT_FALSE(AskYesNo(state.ui, platform(), state.settings.monochrome, "  Quit Program? "));

    EXPECT_EQ(CellChar(screen().GetCell(30, 9)), 201);
    EXPECT_EQ(CellChar(screen().GetCell(50, 9)), 187);
    EXPECT_EQ(CellChar(screen().GetCell(30, 11)), 200);
    EXPECT_EQ(CellChar(screen().GetCell(50, 11)), 188);
    // Columns 30 to 50 hold the two borders and 19 cells between them: the 16-character question
    // from column 31, then three blanks.
    EXPECT_EQ(screen().RowText(10).substr(29, 21), "\xBA  Quit Program?    \xBA");
    EXPECT_EQ(CellChar(screen().GetCell(29, 10)), ' ');
    EXPECT_EQ(CellChar(screen().GetCell(51, 10)), ' ');
    EXPECT_EQ(screen().RowText(8), std::string(80, ' '));
    EXPECT_EQ(screen().RowText(12), std::string(80, ' '));
    for (int column = 30; column <= 50; ++column)
      EXPECT_EQ(screen().AttributeAt(column, 10), c.box) << column;

    EXPECT_EQ(screen().Window(), (ScreenRect{3, 4, 60, 20}));
    EXPECT_EQ(screen().Attribute(), c.after);
  }
}

TEST_F(AskYesNoTest, BoxGrowsWithTheQuestion) {
  const struct {
    const char* question;
    // The box is centred on column 40 with a half-width of n/2 + 2 for n characters: "Delete?" has
    // 7, and 7/2 + 2 = 5, so columns 35 to 45; the empty question gives 38 to 42.
    int left, right;
  } cases[] = {{"Delete?", 35, 45}, {"", 38, 42}, {"Save the element file now? (J/N)", 23, 57}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question);
    screen().SetWindow(1, 1, 80, 25);
    screen().SetAttribute(0x07);
    screen().ClearWindow();
    headless.input.PushKeys("y");
    EXPECT_TRUE(AskYesNo(state.ui, platform(), state.settings.monochrome, c.question));
    // The box is sized for the first 30 characters: the 32-character question gives 30/2 + 2 = 17,
    // so columns 23 to 57.
    const std::string question = std::string(c.question).substr(0, 30);
    EXPECT_EQ(CellChar(screen().GetCell(c.left, 9)), 201);
    EXPECT_EQ(CellChar(screen().GetCell(c.right, 11)), 188);
    EXPECT_EQ(CellChar(screen().GetCell(c.left - 1, 9)), ' ');
    EXPECT_EQ(CellChar(screen().GetCell(c.right + 1, 11)), ' ');
    EXPECT_EQ(screen().RowText(10).substr(static_cast<std::size_t>(c.left), question.size()),
              question);
  }
}

TEST_F(AskYesNoTest, AnswersAndIgnoredKeys) {
  const struct {
    std::vector<KeyWord> keys;
    bool answer;
    std::size_t leftOver;
  } cases[] = {
      {{0x246A /* j */}, true, 0},
      {{0x244A /* J */}, true, 0},
      {{0x1579 /* y */}, true, 0},
      {{0x1559 /* Y */}, true, 0},
      {{0x316E /* n */}, false, 0},
      {{0x314E /* N */}, false, 0},
      {{keys::kEnter}, false, 0},
      {{keys::kEsc}, false, 0},
      {{0x1071 /* q */, 0x3920 /* blank */, keys::kF1, 0x1579}, true, 0},
      // Extended keys whose scan codes read as 'J', 'Y' or 'N' (Alt-F3, Shift-F6,
      // Alt-F7) are keys, not letters.
      {{0x6A00, 0x5900, 0x6E00, keys::kHome, 0x316E}, false, 0},
      {{keys::kUp, keys::kCtrlEnter, 0x246A, 0x316E}, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "first key " << std::hex << c.keys.front());
    for (KeyWord key : c.keys) headless.input.PushKey(key);
    EXPECT_EQ(AskYesNo(state.ui, platform(), state.settings.monochrome, "Sure?"), c.answer);
    // AskYesNo reads only up to the answering key, so in the last case the final n stays queued.
    EXPECT_EQ(headless.input.ScriptSize(), c.leftOver);
    while (!headless.input.ScriptEmpty()) headless.input.ReadKey();
  }
}

}  // namespace
}  // namespace satwatch
