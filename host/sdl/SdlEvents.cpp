/*
 * Turns one SDL event into at most one framework event, tagged with SDL's window id.
 * TranslateSdlEvent picks the kind and fills in only the fields that kind uses, with the key,
 * modifier and button helpers mapping SDL's codes. Positions and sizes are divided by the window's
 * scale. Some details come from the event itself and others from SDL's current keyboard and mouse
 * state, so translation should happen soon after the event is taken from the queue.
 */
#include "zuvovez/host/sdl/SdlEvents.h"

namespace zuvovez {

// Letters, digits and F1 to F12 are runs of consecutive codes on both sides, so an offset maps
// them: SDLK_c is 2 past SDLK_a and gives 'A' + 2 = 'C'. The rest goes through the switch, where
// left and right modifiers fall together and the keypad's Enter counts as Return. Keypad digits
// keep their own codes, whatever the state of Num Lock.
std::uint16_t SdlKeyToVirtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<std::uint16_t>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<std::uint16_t>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<std::uint16_t>(VK_F1 + (key - SDLK_F1));
  switch (key) {
    case SDLK_BACKSPACE:
      return VK_BACK;
    case SDLK_TAB:
      return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return VK_RETURN;
    case SDLK_ESCAPE:
      return VK_ESCAPE;
    case SDLK_SPACE:
      return VK_SPACE;
    case SDLK_PAGEUP:
      return VK_PRIOR;
    case SDLK_PAGEDOWN:
      return VK_NEXT;
    case SDLK_END:
      return VK_END;
    case SDLK_HOME:
      return VK_HOME;
    case SDLK_LEFT:
      return VK_LEFT;
    case SDLK_UP:
      return VK_UP;
    case SDLK_RIGHT:
      return VK_RIGHT;
    case SDLK_DOWN:
      return VK_DOWN;
    case SDLK_INSERT:
      return VK_INSERT;
    case SDLK_DELETE:
      return VK_DELETE;
    case SDLK_PAUSE:
      return VK_PAUSE;
    case SDLK_CAPSLOCK:
      return VK_CAPITAL;
    case SDLK_NUMLOCKCLEAR:
      return VK_NUMLOCK;
    case SDLK_SCROLLLOCK:
      return VK_SCROLL;
    case SDLK_PRINTSCREEN:
      return VK_SNAPSHOT;
    case SDLK_HELP:
      return VK_HELP;
    case SDLK_APPLICATION:
      return VK_APPS;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
      return VK_MENU;
    case SDLK_LGUI:
      return VK_LWIN;
    case SDLK_RGUI:
      return VK_RWIN;
    case SDLK_KP_0:
      return VK_NUMPAD0;
    case SDLK_KP_1:
      return VK_NUMPAD1;
    case SDLK_KP_2:
      return VK_NUMPAD2;
    case SDLK_KP_3:
      return VK_NUMPAD3;
    case SDLK_KP_4:
      return VK_NUMPAD4;
    case SDLK_KP_5:
      return VK_NUMPAD5;
    case SDLK_KP_6:
      return VK_NUMPAD6;
    case SDLK_KP_7:
      return VK_NUMPAD7;
    case SDLK_KP_8:
      return VK_NUMPAD8;
    case SDLK_KP_9:
      return VK_NUMPAD9;
    case SDLK_KP_MULTIPLY:
      return VK_MULTIPLY;
    case SDLK_KP_PLUS:
      return VK_ADD;
    case SDLK_KP_MINUS:
      return VK_SUBTRACT;
    case SDLK_KP_PERIOD:
      return VK_DECIMAL;
    case SDLK_KP_DIVIDE:
      return VK_DIVIDE;
    default:
      return 0;
  }
}

// Each KMOD mask covers the left and the right key. Lock keys and the GUI keys leave no mark in
// the result.
TShiftState SdlModifiersToShift(std::uint16_t mod) {
  TShiftState s;
  if (mod & KMOD_SHIFT) s.Include(ssShift);
  if (mod & KMOD_CTRL) s.Include(ssCtrl);
  if (mod & KMOD_ALT) s.Include(ssAlt);
  return s;
}

// Expects SDL's bit mask of held buttons, not a button number such as SDL_BUTTON_RIGHT; the extra
// buttons are ignored.
TShiftState SdlButtonsToShift(std::uint32_t buttons) {
  TShiftState s;
  if (buttons & SDL_BUTTON_LMASK) s.Include(ssLeft);
  if (buttons & SDL_BUTTON_RMASK) s.Include(ssRight);
  if (buttons & SDL_BUTTON_MMASK) s.Include(ssMiddle);
  return s;
}

namespace {

// The keyboard modifiers as SDL reports them now, plus the mouse buttons.
TShiftState CurrentShift(std::uint32_t buttons) {
  return SdlModifiersToShift(static_cast<std::uint16_t>(SDL_GetModState())) + SdlButtonsToShift(buttons);
}

// With scale 2, -1 gives -((1 + 1) / 2) = -1 and -3 gives -((3 + 1) / 2) = -2, where plain
// division would give 0 and -1. Scale must be at least 1.
int Unscale(int v, int scale) {
  // Floor division so that negative positions (outside the window while
  // captured) map to the framework pixel that contains them.
  return v >= 0 ? v / scale : -((-v + scale - 1) / scale);
}

}  // namespace

std::optional<TTranslatedEvent> TranslateSdlEvent(const SDL_Event& e, int scale) {
  using K = TWindowEvent::Kind;
  // Keeps the divisions below from dividing by zero; a scale of 0 or less is treated as unscaled.
  if (scale < 1) scale = 1;
  TTranslatedEvent out;
  TWindowEvent& w = out.Event;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      // SDL can also report touches as mouse events under this id. They are dropped here and for
      // buttons below, and finger events end in the default case, so touch gives no input.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      out.WindowId = e.motion.windowID;
      w.kind = K::MouseMove;
      w.Pos = {Unscale(e.motion.x, scale), Unscale(e.motion.y, scale)};
      // A motion event carries the mask of held buttons itself, so only the modifiers are read
      // from the current state.
      w.Shift = CurrentShift(e.motion.state);
      return out;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      out.WindowId = e.button.windowID;
      w.kind = e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp;
      w.Pos = {Unscale(e.button.x, scale), Unscale(e.button.y, scale)};
      switch (e.button.button) {
        case SDL_BUTTON_LEFT:
          w.Button = mbLeft;
          break;
        case SDL_BUTTON_RIGHT:
          w.Button = mbRight;
          break;
        case SDL_BUTTON_MIDDLE:
          w.Button = mbMiddle;
          break;
        default:
          return std::nullopt;  // the extra buttons have no meaning here
      }
      // SDL counts clicks itself; every even click of a series is a double
      // click, so a fast triple click gives press, double, press.
      w.ClickCount =
          e.type == SDL_MOUSEBUTTONDOWN && e.button.clicks >= 2 && e.button.clicks % 2 == 0 ? 2 : 1;
      // A button event names just the button that changed, so the set of held buttons has to be
      // asked from SDL.
      w.Shift = CurrentShift(SDL_GetMouseState(nullptr, nullptr));
      // Only a press can have a count of 2, so a release never carries ssDouble.
      if (w.ClickCount == 2) w.Shift.Include(ssDouble);
      return out;
    }
    case SDL_MOUSEWHEEL: {
      out.WindowId = e.wheel.windowID;
      w.kind = K::MouseWheel;
      int dy = e.wheel.y;
      // With a flipped direction SDL reports the opposite sign; negating it gives both settings
      // the same meaning.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      // A purely horizontal turn has no vertical part and is dropped.
      if (dy == 0) return std::nullopt;
      // Each vertical step counts 120, so y = -2 gives a delta of -240.
      w.WheelDelta = dy * 120;
      int mx = 0, my = 0;
      // The position read here is used when building against an SDL older than 2.26, whose wheel
      // event has no pointer position; otherwise the event's own values replace it below. The
      // button mask is used in both cases.
      const std::uint32_t buttons = SDL_GetMouseState(&mx, &my);
#if SDL_VERSION_ATLEAST(2, 26, 0)
      // The pointer where the wheel turned, in the event's own window: the
      // current state may already be newer or belong to another window.
      mx = e.wheel.mouseX;
      my = e.wheel.mouseY;
#endif
      w.Pos = {Unscale(mx, scale), Unscale(my, scale)};
      w.Shift = CurrentShift(buttons);
      return out;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      out.WindowId = e.key.windowID;
      w.kind = e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
      w.Key = SdlKeyToVirtualKey(e.key.keysym.sym);
      // Keys without a virtual key are dropped on press and release alike. Text they produce still
      // arrives, through SDL_TEXTINPUT.
      if (w.Key == 0) return std::nullopt;
      w.Repeat = e.key.repeat != 0;
      // Uses the modifiers stored with the key event, so a modifier released since then still
      // counts. Held mouse buttons are not included.
      w.Shift = SdlModifiersToShift(e.key.keysym.mod);
      return out;
    }
    case SDL_TEXTINPUT:
      out.WindowId = e.text.windowID;
      w.kind = K::Char;
      // The text is UTF-8 and may hold more than one character, so a Char event does not stand for
      // exactly one key press.
      w.Text = e.text.text;
      if (w.Text.empty()) return std::nullopt;
      return out;
    case SDL_QUIT:
      return std::nullopt;  // closing goes through each window's close event
    case SDL_WINDOWEVENT:
      out.WindowId = e.window.windowID;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          w.kind = K::FocusIn;
          return out;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          w.kind = K::FocusOut;
          return out;
        case SDL_WINDOWEVENT_ENTER:
          w.kind = K::MouseEnter;
          return out;
        case SDL_WINDOWEVENT_LEAVE:
          w.kind = K::MouseLeave;
          return out;
        case SDL_WINDOWEVENT_CLOSE:
          w.kind = K::Close;
          return out;
        // SDL sends this event for every change of size, whether made by the user or by the
        // program, while SDL_WINDOWEVENT_RESIZED only accompanies outside changes. Handling this
        // one alone reports each change once.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          w.kind = K::Resized;
          // A partly covered framework pixel is left out: 801 screen pixels at scale 2 give 400.
          w.Size = {e.window.data1 / scale, e.window.data2 / scale};
          return out;
        case SDL_WINDOWEVENT_MOVED:
          w.kind = K::Moved;
          // Screen pixels to framework pixels, as the window was placed.
          w.Pos = {Unscale(e.window.data1, scale), Unscale(e.window.data2, scale)};
          return out;
        case SDL_WINDOWEVENT_EXPOSED:
          w.kind = K::Expose;
          return out;
        default:
          return std::nullopt;
      }
    default:
      return std::nullopt;
  }
}

}  // namespace zuvovez
