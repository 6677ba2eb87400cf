// The text of a prediction listing from values: pages, the pieces of a pass
// line, the two-site rule, the verdict messages and the end line.

#include "shell/listing/listing_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace satwatch {
namespace {

// Builds the head every test shares: only the form and the language change between tests. The
// second site's coordinates, locator, name and distance are printed only in the two-site head,
// where the distance 16512.4 appears as "16512km".
ListingHead Head(ListingForm form, bool english = true) {
  ListingHead head;
  head.english = english;
  head.form = form;
  head.callSign = "DL1ABC";
  head.locator = "JO50SE";
  head.satelliteName = "OSCAR 7";
  head.latitude1 = 50.1875;
  head.longitude1 = 9.5;
  head.latitude2 = -33.5;
  head.longitude2 = 151.25;
  head.secondLocator = "QF56OM";
  head.secondName = "Sydney";
  head.distance = 16512.4;
  return head;
}

// Builds one step with fixed values that print rounded: range 2345.4 as 2345, height 1452.6 as
// 1453, phase 160.2 as 160, and azimuth2 200.31 as 200.3. Whether the step starts a pass is
// decided by elevation against previous: in these tests a rise is a positive elevation after a
// non-positive previous one.
ListingStep Step(const std::string& clock, Real elevation, Real previous, Real azimuth = 100) {
  ListingStep step;
  step.date = "21 JAN 18";
  step.clock = clock;
  step.elevation = elevation;
  step.previousElevation = previous;
  step.azimuth = azimuth;
  step.range = 2345.4;
  step.height = 1452.6;
  step.phase = 160.2;
  step.subLatitude = 55.04;
  step.subLongitude = -71.12;
  step.orbitNumber = 97604;
  step.azimuth2 = 200.31;
  step.elevation2 = 3.5;
  step.range2 = 4100.2;
  step.mode = "A";
  step.visibility = 'V';
  return step;
}

TEST(ListingTextTest, StepListingAnnouncesTheDateTheOrbitAndEachNewPass) {
  const ListingHead head = Head(ListingForm::kOneSite);
  ListingState listing;
  const std::string start = PredictionHeadText(head, "21 JAN 18", listing);
  EXPECT_EQ(start,
            "Sat-Tracking for DL1ABC in JO50SE\r\nSatellite: OSCAR 7\r\n\r\n"
            " Time      Az.     El. Phase  SSB   SSL    QRB Height Mode Vis.\r\n" +
                std::string(63, '-') +
                "\r\n\r\n                             *** 21 JAN 18 ***\r\n");
  EXPECT_EQ(listing.lineCount, 5);
  // A day other than the step's date, so the next step must announce the new date before its line.
  listing.lastDate = "20 JAN 18";

  // A new day and a new orbit: both announced, then the line.
  EXPECT_EQ(ListingStepText(head, Step("23:59:00", 0.5, -0.5), listing),
            "\r\n                        ***  new date: 21 JAN 18  ***\r\n\r\n"
            "\r\n                          *** Orbit-Nr. 97604 ***\r\n\r\n"
            "23:59:00  100.0   0.5   160  55.0  -71.1   2345  1453     A V\r\n");
  // The five lines counted for the head plus the seven line breaks of this text give 12.
  EXPECT_EQ(listing.lineCount, 12);
  // The same orbit and day: the line alone.
  EXPECT_EQ(ListingStepText(head, Step("23:59:30", 1.5, 0.5), listing),
            "23:59:30  100.0   1.5   160  55.0  -71.1   2345  1453     A V\r\n");
  // A new pass in the same orbit: one empty line before it.
  EXPECT_EQ(ListingStepText(head, Step("23:59:40", 0.1, -0.1), listing),
            "\r\n23:59:40  100.0   0.1   160  55.0  -71.1   2345  1453     A V\r\n");
  // 12, plus the plain line, plus the empty line and the line of the new pass, give 15.
  EXPECT_EQ(listing.lineCount, 15);
}

// A state that is not finite is never printed as a number: the step's line
// says DECAY, as the table does, in every form; a pass listing leaves it out.
TEST(ListingTextTest, AStepThatIsNoNumberReadsDecay) {
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  const Real inf = std::numeric_limits<Real>::infinity();
  // Each case names one field through a pointer to member, so a single loop can place a non-finite
  // value into any field.
  struct Case {
    const char* name;
    Real ListingStep::*field;
    Real value;
  };
  const Case cases[] = {
      {"azimuth", &ListingStep::azimuth, nan},          {"range", &ListingStep::range, inf},
      {"height", &ListingStep::height, -inf},           {"phase", &ListingStep::phase, nan},
      {"sub-latitude", &ListingStep::subLatitude, nan}, {"orbit", &ListingStep::orbitNumber, nan},
      {"second range", &ListingStep::range2, nan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const ListingForm form : {ListingForm::kOneSite, ListingForm::kTwoSites}) {
      ListingState listing;
      // The date already matches and the step is mid-pass (10 after 9), so nothing is announced
      // before the DECAY line.
      listing.lastDate = "21 JAN 18";
      ListingStep step = Step("18:00:00", 10, 9);
      step.*c.field = c.value;
      const std::string text = ListingStepText(Head(form), step, listing);
      EXPECT_EQ(text, "18:00:00  DECAY\r\n");
    }
    // In the pass form, a rising step (0.5 after -0.5) with a non-finite field writes nothing at
    // all.
    ListingState listing;
    ListingStep step = Step("18:00:00", 0.5, -0.5);
    step.*c.field = c.value;
    EXPECT_EQ(ListingStepText(Head(ListingForm::kPasses), step, listing), "");
  }
}

TEST(ListingTextTest, TheFiftySeventhLineStartsANewPageWithTheFullHead) {
  // German is chosen here so that the repeated head on the new page can be told apart by its
  // words.
  const ListingHead head = Head(ListingForm::kOneSite, false);
  ListingState listing;
  PredictionHeadText(head, "21 JAN 18", listing);
  listing.lastDate = "21 JAN 18";
  listing.lastOrbit = 97604;
  listing.lineCount = 56;
  const std::string line = "18:00:00  100.0   5.0   160  55.0  -71.1   2345  1453     A V\r\n";
  EXPECT_EQ(ListingStepText(head, Step("18:00:00", 5, 4), listing), line);
  EXPECT_EQ(listing.lineCount, 57);

  // With 57 lines counted, this step opens a new page: a form feed, the whole head and the date,
  // then the orbit again.
  const std::string next = ListingStepText(head, Step("18:00:00", 5, 4), listing);
  EXPECT_EQ(next,
            "\f\r\nBahnverfolgung fuer DL1ABC in JO50SE\r\nSatellit: OSCAR 7\r\n\r\n"
            " Zeit      Az.     El. Phase  SSB   SSL    QRB  Hoehe Mode Vis.\r\n" +
                std::string(63, '-') +
                "\r\n\r\n                             *** 21 JAN 18 ***\r\n"
                // The head forgets the orbit: it is announced on the new page.
                "\r\n                          *** Orbit-Nr. 97604 ***\r\n\r\n" +
                line);
  // The head's five counted lines, the three lines of the orbit announcement and the step's own
  // line give 9.
  EXPECT_EQ(listing.lineCount, 9);
}

TEST(ListingTextTest, TwoSiteLinesOnlyWhileTheSecondSiteSeesTheSatellite) {
  const ListingHead head = Head(ListingForm::kTwoSites);
  ListingState listing;
  const std::string start = PredictionHeadText(head, "21 JAN 18", listing);
  EXPECT_NE(start.find("QTH 1:  50.19\xF8Lat.   9.50\xF8Long. (JO50SE)\r\n"
                       "QTH 2: -33.50\xF8Lat. 151.25\xF8Long. (QF56OM) Sydney\r\n"
                       "QRB  :  16512km\r\n\r\n Time      Az.    El.    QRB     Az.    El.    QRB  "
                       "Height  Mode\r\n" +
                       std::string(66, '-') + "\r\n"),
            std::string::npos)
      << start;
  // Nine lines, where the one-site head counts five, because of the two QTH lines, the QRB line
  // and the empty line.
  EXPECT_EQ(listing.lineCount, 9);
  listing.lastDate = "21 JAN 18";
  listing.lastOrbit = 97604;

  ListingStep hidden = Step("18:00:00", 20, 19);
  // The first site sees the satellite at 20 degrees, but the second site does not, so nothing is
  // written and the count stays at 9.
  hidden.elevation2 = -0.1;
  EXPECT_EQ(ListingStepText(head, hidden, listing), "");
  EXPECT_EQ(listing.lineCount, 9);
  EXPECT_EQ(ListingStepText(head, Step("18:01:00", 20, 19), listing),
            "18:01:00  100.0  20.0    2345   200.3   3.5    4100   1453    A V\r\n");
  EXPECT_EQ(listing.lineCount, 10);
}

TEST(ListingTextTest, PassListingWritesRiseMaximumAndSetOnOneLine) {
  const ListingHead head = Head(ListingForm::kPasses);
  ListingState listing;
  EXPECT_EQ(PredictionHeadText(head, "21 JAN 18", listing),
            "Sat-Tracking for DL1ABC in JO50SE\r\nSatellite: OSCAR 7\r\n\r\n"
            "           AOS   Az.  Mode  max.   Az. Elev.   LOS   Az.  Mode\r\n" +
                std::string(63, '-') + "\r\n");
  struct Sample {
    const char* clock;
    Real elevation, azimuth;
  };
  // The rise is at 18:01:10 (2 after -1), the highest step is 6 at 18:03:30 with azimuth 18, and
  // the set is at 18:06:00 (-0.5 after 1). Each time is printed to the minute only.
  const std::vector<Sample> pass{{"18:00:00", -1, 5},    {"18:01:10", 2, 10},   {"18:02:20", 5, 15},
                                 {"18:03:30", 6, 18},    {"18:04:40", 4, 20.5}, {"18:05:50", 1, 25},
                                 {"18:06:00", -0.5, 30}, {"18:07:00", -3, 31}};
  std::string text;
  // -2 comes before the first sample, so -1 is not a rise, and the samples that stay below the
  // horizon write nothing.
  Real previous = -2;
  for (const Sample& s : pass) {
    text += ListingStepText(head, Step(s.clock, s.elevation, previous, s.azimuth), listing);
    previous = s.elevation;
  }
  // The maximum piece is the highest step, written when the next one is lower.
  EXPECT_EQ(text, "\r\n21 JAN 18 18:01  10.0    A 18:03  18.0  6.0\xF8  18:06  30.0    A\r\n");
  EXPECT_EQ(listing.lineCount, 7);

  // The next pass on the same day: no empty line before it.
  EXPECT_EQ(ListingStepText(head, Step("20:00:00", 1, -1, 40), listing),
            "21 JAN 18 20:00  40.0    A ");
}

TEST(ListingTextTest, APassWithOneStepUpStillHasItsMaximum) {
  const ListingHead head = Head(ListingForm::kPasses);
  ListingState listing;
  // The same day as the step, so the pass line starts without the empty line that opens the first
  // pass.
  listing.lastPassDate = "21 JAN 18";
  std::string text = ListingStepText(head, Step("18:01:00", 0.5, -1, 10), listing);
  text += ListingStepText(head, Step("18:02:00", -0.5, 0.5, 12), listing);
  // The single step above the horizon is both the rise and the maximum, so 18:01 appears twice and
  // the set step follows it.
  EXPECT_EQ(text, "21 JAN 18 18:01  10.0    A 18:01  10.0  0.5\xF8  18:02  12.0    A\r\n");
}

TEST(ListingTextTest, VerdictMessagesInBothLanguages) {
  struct Case {
    std::string aosText;
    std::string german;
  };
  const std::vector<Case> cases{
      {" GEO?",
       "Satellit ist wahrscheinlich geostation\x84r und im betrachteten\r\n"
       "Zeitraum nicht sichtbar!!!\r\n"},
      {"DECAY", "Satellit befindet sich auf keiner Umlaufbahn mehr!!!\r\n"},
      {"UNVIS", "Satellit wird im betrachteten Zeitraum nicht sichtbar!!!\r\n"},
  };
  // English gives the same sentence for every verdict, while German has one message for each of
  // the three texts.
  for (const Case& c : cases) {
    EXPECT_EQ(ListingVerdictText(true, c.aosText),
              "\r\nSatellite unvisible during the computed period!!!\r\n")
        << c.aosText;
    EXPECT_EQ(ListingVerdictText(false, c.aosText), "\r\n" + c.german) << c.aosText;
  }
}

TEST(ListingTextTest, EndLineOnlyWhereThePageHasRoomForIt) {
  struct Case {
    bool english;
    int lineCount;
    std::string text;
  };
  // At 58 counted lines the end line still fits, while at 59 or more only the form feed is
  // written. Every case ends with the form feed.
  const std::vector<Case> cases{
      {true, 58, "\r\n" + std::string(28, ' ') + "*** End of Prediction ***\r\n\f\r\n"},
      {false, 5, "\r\n" + std::string(24, ' ') + "*** Ende der Vorhersage ***\r\n\f\r\n"},
      {true, 59, "\f\r\n"},
      {false, 63, "\f\r\n"},
  };
  for (const Case& c : cases) {
    ListingState listing;
    listing.lineCount = c.lineCount;
    EXPECT_EQ(ListingEndText(c.english, listing), c.text) << c.lineCount;
  }
}

}  // namespace
}  // namespace satwatch
