#pragma once
// Program-wide state of the text toolkit: colour table, the single saved
// colour slot, status line memory, graphics flag, key queue and mouse sums.

#include <array>
#include <cstdint>
#include <deque>
#include <string>

namespace satwatch {

struct UiState {
  std::array<std::uint8_t, 16> colourTable{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  std::uint8_t savedAttribute = 0x07;
  std::string statusLine;            // at most 70 characters
  bool predictionMarkShown = false;  // the clock line's prediction mark is on screen
  bool graphicsActive = false;
  bool monochromeAdapter = false;
  // Key reader.
  bool mousePresent = false;
  bool scanPending = false;
  std::uint16_t lastKeyWord = 0;
  std::deque<char> pendingKeys;  // at most 80
  int motionSumX = 0, motionSumY = 0;
  bool formsEnglish = true;  // language of the form fields
};

}  // namespace satwatch
