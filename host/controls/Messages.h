// Messages between the framework and its controls: a TMessage record, the
// window (WM_*) and control (CM_*) message numbers the controls handle, the
// answers to WM_GETDLGCODE (DLGC_*) and small helpers to pack and unpack
// mouse positions and key states.
#pragma once

#include <cstdint>

#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/platform/Input.h"

namespace zuvovez {

// One message sent to a control with Perform. Result is what the handler
// answers; it starts at 0.
struct TMessage {
  std::uint32_t Msg = 0;
  std::intptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0;
};

// Window messages, with their classic numbers.
enum : std::uint32_t {
  WM_NULL = 0x0000,
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_MOVE = 0x0003,  // LParam = new position in the parent's client coordinates
  WM_SIZE = 0x0005,  // LParam = new client width (low word) and height (high word)
  WM_ACTIVATE = 0x0006,
  WM_SETFOCUS = 0x0007,   // WParam = the control that lost the focus (TWinControl*), or 0
  WM_KILLFOCUS = 0x0008,  // WParam = the control that gets the focus (TWinControl*), or 0
  WM_ENABLE = 0x000A,
  WM_SETTEXT = 0x000C,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_ERASEBKGND = 0x0014,  // WParam = the TCanvas* to erase on; Result 1 = erased
  WM_SHOWWINDOW = 0x0018,
  WM_CANCELMODE = 0x001F,
  WM_SETCURSOR = 0x0020,
  WM_WINDOWPOSCHANGED = 0x0047,  // LParam = const TWindowPos*
  WM_CONTEXTMENU = 0x007B,       // LParam = screen point (PointToLParam)
  WM_GETDLGCODE = 0x0087,        // Result = DLGC_* flags
  WM_KEYDOWN = 0x0100,           // WParam = virtual key, LParam = key data
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,  // WParam = the character as a Unicode code point
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_TIMER = 0x0113,
  WM_MOUSEMOVE = 0x0200,  // WParam = MK_* keys, LParam = client point (PointToLParam)
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  WM_MOUSEWHEEL = 0x020A,  // WParam = keys (low word) and delta (high word), LParam = screen point
  WM_MOUSEFIRST = WM_MOUSEMOVE,
  WM_MOUSELAST = WM_MOUSEWHEEL,
  WM_USER = 0x0400,
};

// Control messages of the framework.
enum : std::uint32_t {
  CM_BASE = 0xB000,
  CM_ACTIVATE = CM_BASE + 0,
  CM_DEACTIVATE = CM_BASE + 1,
  CM_DIALOGKEY = CM_BASE + 5,  // WParam = virtual key; Result 1 = handled
  CM_DIALOGCHAR = CM_BASE + 6,
  CM_FOCUSCHANGED = CM_BASE + 7,
  CM_PARENTFONTCHANGED = CM_BASE + 8,
  CM_PARENTCOLORCHANGED = CM_BASE + 9,
  CM_HITTEST = CM_BASE + 10,  // LParam = client point; Result nonzero = the point hits
  CM_VISIBLECHANGED = CM_BASE + 11,
  CM_ENABLEDCHANGED = CM_BASE + 12,
  CM_COLORCHANGED = CM_BASE + 13,
  CM_FONTCHANGED = CM_BASE + 14,
  CM_CURSORCHANGED = CM_BASE + 15,
  CM_TEXTCHANGED = CM_BASE + 18,
  CM_MOUSEENTER = CM_BASE + 19,
  CM_MOUSELEAVE = CM_BASE + 20,
  CM_MENUCHANGED = CM_BASE + 21,
  CM_APPKEYDOWN = CM_BASE + 22,
  CM_BUTTONPRESSED = CM_BASE + 24,
  CM_SHOWINGCHANGED = CM_BASE + 25,
  CM_ENTER = CM_BASE + 26,
  CM_EXIT = CM_BASE + 27,
  CM_DESIGNHITTEST = CM_BASE + 28,
  CM_ICONCHANGED = CM_BASE + 29,
  CM_WANTSPECIALKEY = CM_BASE + 30,  // WParam = virtual key; Result nonzero = the control wants it
  CM_INVOKEHELP = CM_BASE + 31,
  CM_WINDOWHOOK = CM_BASE + 32,
  CM_RELEASE = CM_BASE + 33,
  CM_SHOWHINTCHANGED = CM_BASE + 34,
  CM_PARENTSHOWHINTCHANGED = CM_BASE + 35,
  CM_SYSCOLORCHANGE = CM_BASE + 36,
  CM_CONTROLLISTCHANGE = CM_BASE + 44,
  CM_GETDATALINK = CM_BASE + 45,
  CM_CHILDKEY = CM_BASE + 46,
  CM_HINTSHOW = CM_BASE + 48,
  CM_RECREATEWND = CM_BASE + 51,
  CM_CONTROLCHANGE = CM_BASE + 54,
  CM_CHANGED = CM_BASE + 55,
  CM_DOCKCLIENT = CM_BASE + 56,  // LParam = const TDockClientInfo*
  CM_UNDOCKCLIENT = CM_BASE + 57,
  CM_FLOAT = CM_BASE + 58,
  CM_BORDERCHANGED = CM_BASE + 59,
  CM_BIDIMODECHANGED = CM_BASE + 60,
  CM_PARENTBIDIMODECHANGED = CM_BASE + 61,
  CM_ALLCHILDRENFLIPPED = CM_BASE + 62,
  CM_ACTIONUPDATE = CM_BASE + 63,
  CM_ACTIONEXECUTE = CM_BASE + 64,
  CM_HINTSHOWPAUSE = CM_BASE + 65,
  CM_DOCKNOTIFICATION = CM_BASE + 66,
  CM_MOUSEWHEEL = CM_BASE + 67,
  CM_ISSHORTCUT = CM_BASE + 68,
  CM_ISTOOLCONTROL = CM_BASE + 69,  // Result 1 = the control counts as a tool control
  CM_INVALIDATE = CM_BASE + 72,
  CM_PARENTENABLEDCHANGED = CM_BASE + 80,
};

// Answers to WM_GETDLGCODE: which keys a control wants for itself instead
// of letting the form use them to move the focus.
enum : std::intptr_t {
  DLGC_WANTARROWS = 0x0001,
  DLGC_WANTTAB = 0x0002,
  DLGC_WANTALLKEYS = 0x0004,
  DLGC_WANTMESSAGE = 0x0004,
  DLGC_HASSETSEL = 0x0008,
  DLGC_DEFPUSHBUTTON = 0x0010,
  DLGC_UNDEFPUSHBUTTON = 0x0020,
  DLGC_RADIOBUTTON = 0x0040,
  DLGC_WANTCHARS = 0x0080,
  DLGC_STATIC = 0x0100,
  DLGC_BUTTON = 0x2000,
};

// Key states of mouse messages (WParam). MK_ALT is the framework's own: the
// classic set has no bit for the Alt key.
enum : std::intptr_t {
  MK_LBUTTON = 0x0001,
  MK_RBUTTON = 0x0002,
  MK_SHIFT = 0x0004,
  MK_CONTROL = 0x0008,
  MK_MBUTTON = 0x0010,
  MK_DOUBLE = 0x0800,
  MK_ALT = 0x1000,
};

// Flags of TWindowPos.
enum : std::uint32_t { SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002 };

// What WM_WINDOWPOSCHANGED carries: the new bounds in the parent's client
// coordinates and which of position and size stayed the same.
struct TWindowPos {
  int X = 0;
  int Y = 0;
  int Cx = 0;
  int Cy = 0;
  std::uint32_t Flags = 0;
};

// A docking request (CM_DOCKCLIENT): the control being docked and the
// rectangle its drag source proposes, in screen coordinates.
class TControl;
struct TDockClientInfo {
  TControl* Client = nullptr;
  TRect DockRect;
  TPoint MousePos;
};

// Points travel in LParam as two signed 16-bit halves, x in the low one.
constexpr std::intptr_t PointToLParam(TPoint p) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(p.X))) |
                                    (static_cast<std::uint32_t>(static_cast<std::uint16_t>(p.Y)) << 16));
}
constexpr TPoint LParamToPoint(std::intptr_t lparam) {
  return {static_cast<std::int16_t>(static_cast<std::uint16_t>(lparam & 0xFFFF)),
          static_cast<std::int16_t>(static_cast<std::uint16_t>((lparam >> 16) & 0xFFFF))};
}
constexpr std::intptr_t MakeLParam(int low, int high) {
  return PointToLParam(TPoint{low, high});
}

// Mouse-message key states and shift states, both ways.
TShiftState KeysToShiftState(std::intptr_t keys);
std::intptr_t ShiftStateToKeys(TShiftState shift);
// The state of Shift, Ctrl and Alt as of the keyboard event being handled
// (the classic GetKeyState, for handlers of key messages).
TShiftState KeyboardShiftState();
void SetKeyboardShiftState(TShiftState shift);

}  // namespace zuvovez
