// Input as the framework sees it: mouse buttons, shift state, virtual-key
// codes and the events a window system delivers to a top-level window.
#pragma once

#include <cstdint>
#include <string>

#include "zuvovez/host/core/Types.h"

namespace zuvovez {

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag, 8>;

// Virtual-key codes (the classic values, so that key tables read as usual).
enum : std::uint16_t {
  VK_LBUTTON = 0x01,
  VK_RBUTTON = 0x02,
  VK_CANCEL = 0x03,
  VK_MBUTTON = 0x04,
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_CLEAR = 0x0C,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_PAUSE = 0x13,
  VK_CAPITAL = 0x14,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_SELECT = 0x29,
  VK_PRINT = 0x2A,
  VK_EXECUTE = 0x2B,
  VK_SNAPSHOT = 0x2C,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_HELP = 0x2F,
  // '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A, as their characters.
  VK_LWIN = 0x5B,
  VK_RWIN = 0x5C,
  VK_APPS = 0x5D,
  VK_NUMPAD0 = 0x60,
  VK_NUMPAD1,
  VK_NUMPAD2,
  VK_NUMPAD3,
  VK_NUMPAD4,
  VK_NUMPAD5,
  VK_NUMPAD6,
  VK_NUMPAD7,
  VK_NUMPAD8,
  VK_NUMPAD9,
  VK_MULTIPLY = 0x6A,
  VK_ADD = 0x6B,
  VK_SEPARATOR = 0x6C,
  VK_SUBTRACT = 0x6D,
  VK_DECIMAL = 0x6E,
  VK_DIVIDE = 0x6F,
  VK_F1 = 0x70,
  VK_F2,
  VK_F3,
  VK_F4,
  VK_F5,
  VK_F6,
  VK_F7,
  VK_F8,
  VK_F9,
  VK_F10,
  VK_F11,
  VK_F12,
  VK_NUMLOCK = 0x90,
  VK_SCROLL = 0x91,
  VK_LSHIFT = 0xA0,
  VK_RSHIFT = 0xA1,
  VK_LCONTROL = 0xA2,
  VK_RCONTROL = 0xA3,
  VK_LMENU = 0xA4,
  VK_RMENU = 0xA5,
};

// One event from the window system to a top-level window. Positions are in
// the window's client coordinates (framework pixels at 96 dpi).
struct TWindowEvent {
  enum class Kind {
    MouseMove,
    MouseDown,  // ClickCount 2 marks a double click
    MouseUp,
    MouseWheel,  // WheelDelta in classic units: 120 per notch, positive away from the user
    KeyDown,     // Key = virtual-key code; Repeat true for auto-repeat
    KeyUp,
    Char,     // Text = one character, UTF-8
    FocusIn,  // the window became the active one
    FocusOut,
    MouseEnter,  // the pointer entered / left the window
    MouseLeave,
    Close,    // the user asked to close the window
    Resized,  // new client size in Size (X = width, Y = height)
    Moved,    // new screen position of the client origin in Pos
    Expose,   // the window's pixels must be presented again (whole window)
  };
  Kind kind = Kind::MouseMove;
  TPoint Pos;
  TPoint Size;
  TMouseButton Button = mbLeft;
  int ClickCount = 1;
  TShiftState Shift;
  std::uint16_t Key = 0;
  bool Repeat = false;
  int WheelDelta = 0;
  std::string Text;
};

}  // namespace zuvovez
