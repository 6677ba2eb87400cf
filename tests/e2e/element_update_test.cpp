// The update of all element sets in the real program in a real terminal
// (tmux): a stale set's row coloured, Ctrl+U taking a file into the running
// table, the report shown, and the row fresh again.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "e2e/demo_copy_fixture.h"
#include "elements/element_format.h"

namespace satwatch {
namespace {

const std::string kIssLine1 =
    "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";

class ElementUpdateInTerminal : public DemoCopyTest {
 protected:
  void SetUp() override {
    DemoCopyTest::SetUp();
    if (IsSkipped()) return;
    // The ISS set of the copy nineteen days older: stale on 2018-01-21.
    std::string text = Read("ELEMENTE.DAT");
    std::string old = kIssLine1;
    old.replace(21, 2, "01");  // day 20 becomes day 1
    old[68] = CheckDigit(old);
    const std::size_t at = text.find(kIssLine1);
    ASSERT_NE(at, std::string::npos);
    original_ = text;
    text.replace(at, kIssLine1.size(), old);
    staled_ = text;
    std::ofstream(directory_ / "ELEMENTE.DAT", std::ios::binary | std::ios::trunc) << text;
    // The fresh file holds the published set again.
    const std::size_t name = original_.rfind("ISS (ZARYA)", at);
    std::ofstream(directory_ / "fresh.tle", std::ios::binary)
        << original_.substr(name, 12 + 70 + 70);
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(directory_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string original_, staled_;
};

TEST_F(ElementUpdateInTerminal, TheUpdateKeyTakesAFileIntoTheRunningTable) {
  TmuxSession session(Options());
  ASSERT_TRUE(session.Started());
  ASSERT_TRUE(session.WaitFor("1 of 114 element sets older than 14 days")) << session.LastCapture();
  // The highlighted ISS row: its stale name yellow on magenta (white when fresh).
  EXPECT_NE(session.Capture(true).find("\x1b[93m\x1b[45mISS (ZARYA)"), std::string::npos)
      << session.Capture(true);

  session.SendKeys({"C-u"});
  ASSERT_TRUE(session.WaitFor("Update all element sets")) << session.LastCapture();
  session.SendKeys({"fresh.tle", "Enter"});
  ASSERT_TRUE(session.WaitFor("ISS (ZARYA)            2018-01-01 21:33 -> 2018-01-20 21:33"))
      << session.LastCapture();
  EXPECT_TRUE(session.WaitFor("Updated 1, already current 0, older in the files (not taken) 0"))
      << session.LastCapture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForGone("Element update")) << session.LastCapture();
  EXPECT_TRUE(session.WaitFor("stored satellites")) << session.LastCapture();
  // The table took the set: the name is no longer marked stale.
  bool fresh = false;
  for (int i = 0; i < 100 && !fresh; ++i)
    fresh = session.Capture(true).find("\x1b[97m\x1b[45mISS (ZARYA)") != std::string::npos;
  EXPECT_TRUE(fresh) << session.Capture(true);
  EXPECT_EQ(Read("ELEMENTE.DAT"), original_);
  EXPECT_EQ(Read("ELEMENTE.OLD"), staled_);
}

}  // namespace
}  // namespace satwatch
