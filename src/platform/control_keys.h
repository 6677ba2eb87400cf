#pragma once
// The control characters the screens name: the editor key set that the key
// reader turns the cursor and paging keys into (Up Ctrl-E, Left Ctrl-S, ...),
// and the plain control keys. The key words of whole keys are in input.h.

namespace satwatch {

inline constexpr char kCtrlA = 0x01;  // Ctrl-Left
inline constexpr char kCtrlC = 0x03;  // PgDn
inline constexpr char kCtrlD = 0x04;  // Right
inline constexpr char kCtrlE = 0x05;  // Up
inline constexpr char kCtrlF = 0x06;  // Ctrl-Right
inline constexpr char kCtrlG = 0x07;  // Del
inline constexpr char kBackspace = 0x08;
inline constexpr char kLineFeed = 0x0A;  // Ctrl-J, Ctrl+Enter
inline constexpr char kEnter = 0x0D;
inline constexpr char kCtrlQ = 0x11;  // prefix of Home, End and the Ctrl paging keys
inline constexpr char kCtrlR = 0x12;  // PgUp
inline constexpr char kCtrlS = 0x13;  // Left
inline constexpr char kCtrlV = 0x16;  // Ins
inline constexpr char kCtrlX = 0x18;  // Down
inline constexpr char kCtrlY = 0x19;
inline constexpr char kCtrlZ = 0x1A;
inline constexpr char kEsc = 0x1B;

}  // namespace satwatch
