// The SDL backend's mapping code, run under SDL's offscreen video driver so
// that no display is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/CustomControl.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/sdl/SdlEvents.h"
#include "zuvovez/host/sdl/SdlWindowSystem.h"

namespace zuvovez {
namespace {

class RecordingClient : public TWindowClient {
 public:
  void HandleWindowEvent(const TWindowEvent& e) override { events.push_back(e); }
  std::vector<TWindowEvent> events;
};

class SdlBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ZUVOVEZ_SCALE", "1", 1);
    ws = TSdlWindowSystem::Create();
    if (!ws) GTEST_SKIP() << "SDL offscreen driver unavailable: " << SDL_GetError();
  }
  std::unique_ptr<TSdlWindowSystem> ws;
};

TEST(SdlKeys, MapsToVirtualKeys) {
  struct Case {
    SDL_Keycode sdl;
    std::uint16_t vk;
  } cases[] = {{SDLK_a, 'A'},
               {SDLK_z, 'Z'},
               {SDLK_0, '0'},
               {SDLK_9, '9'},
               {SDLK_LEFT, VK_LEFT},
               {SDLK_RIGHT, VK_RIGHT},
               {SDLK_UP, VK_UP},
               {SDLK_DOWN, VK_DOWN},
               {SDLK_PAGEUP, VK_PRIOR},
               {SDLK_PAGEDOWN, VK_NEXT},
               {SDLK_HOME, VK_HOME},
               {SDLK_END, VK_END},
               {SDLK_TAB, VK_TAB},
               {SDLK_RETURN, VK_RETURN},
               {SDLK_ESCAPE, VK_ESCAPE},
               {SDLK_F1, VK_F1},
               {SDLK_F12, VK_F12},
               {SDLK_LSHIFT, VK_SHIFT},
               {SDLK_RCTRL, VK_CONTROL},
               {SDLK_KP_4, VK_NUMPAD4},
               {SDLK_SPACE, VK_SPACE},
               {SDLK_DELETE, VK_DELETE}};
  for (const Case& c : cases) EXPECT_EQ(SdlKeyToVirtualKey(c.sdl), c.vk) << SDL_GetKeyName(c.sdl);
  EXPECT_EQ(SdlKeyToVirtualKey(SDLK_UNKNOWN), 0);
}

TEST(SdlKeys, ModifiersAndButtons) {
  EXPECT_TRUE(SdlModifiersToShift(KMOD_LSHIFT).Contains(ssShift));
  EXPECT_TRUE(SdlModifiersToShift(KMOD_RCTRL).Contains(ssCtrl));
  EXPECT_TRUE(SdlModifiersToShift(KMOD_LALT).Contains(ssAlt));
  EXPECT_TRUE(SdlModifiersToShift(0).Empty());
  TShiftState b = SdlButtonsToShift(SDL_BUTTON_LMASK | SDL_BUTTON_MMASK);
  EXPECT_TRUE(b.Contains(ssLeft));
  EXPECT_TRUE(b.Contains(ssMiddle));
  EXPECT_FALSE(b.Contains(ssRight));
}

TEST(SdlTranslate, ButtonsClicksAndScaling) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = 7;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 21;
  e.button.y = -3;
  e.button.clicks = 1;
  auto t = TranslateSdlEvent(e, 2);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->WindowId, 7u);
  EXPECT_EQ(t->Event.kind, TWindowEvent::Kind::MouseDown);
  EXPECT_EQ(t->Event.Button, mbRight);
  EXPECT_EQ(t->Event.Pos, (TPoint{10, -2}));  // floor division keeps -3/2 in pixel -2
  EXPECT_EQ(t->Event.ClickCount, 1);

  // SDL's click count: the second click of a series is a double click, the
  // third a plain press again.
  for (int clicks : {2, 3, 4}) {
    e.button.clicks = static_cast<Uint8>(clicks);
    t = TranslateSdlEvent(e, 1);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Event.ClickCount, clicks % 2 == 0 ? 2 : 1) << clicks;
    EXPECT_EQ(t->Event.Shift.Contains(ssDouble), clicks % 2 == 0);
  }
  // Releases never count as double clicks.
  e.type = SDL_MOUSEBUTTONUP;
  e.button.clicks = 2;
  t = TranslateSdlEvent(e, 1);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Event.kind, TWindowEvent::Kind::MouseUp);
  EXPECT_EQ(t->Event.ClickCount, 1);
}

TEST(SdlTranslate, KeysTextWheelAndWindowEvents) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_LEFT;
  e.key.keysym.mod = KMOD_LSHIFT;
  e.key.repeat = 1;
  auto t = TranslateSdlEvent(e, 1);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Event.Key, VK_LEFT);
  EXPECT_TRUE(t->Event.Repeat);
  EXPECT_TRUE(t->Event.Shift.Contains(ssShift));

  e = {};
  e.type = SDL_TEXTINPUT;
  std::strcpy(e.text.text, "\xC3\xA4");  // ä
  t = TranslateSdlEvent(e, 1);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Event.kind, TWindowEvent::Kind::Char);
  EXPECT_EQ(t->Event.Text, "\xC3\xA4");

  e = {};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -2;
  t = TranslateSdlEvent(e, 1);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Event.WheelDelta, -240);

  struct Case {
    Uint8 sdl;
    TWindowEvent::Kind kind;
  } cases[] = {{SDL_WINDOWEVENT_FOCUS_GAINED, TWindowEvent::Kind::FocusIn},
               {SDL_WINDOWEVENT_FOCUS_LOST, TWindowEvent::Kind::FocusOut},
               {SDL_WINDOWEVENT_ENTER, TWindowEvent::Kind::MouseEnter},
               {SDL_WINDOWEVENT_LEAVE, TWindowEvent::Kind::MouseLeave},
               {SDL_WINDOWEVENT_CLOSE, TWindowEvent::Kind::Close},
               {SDL_WINDOWEVENT_EXPOSED, TWindowEvent::Kind::Expose}};
  for (const Case& c : cases) {
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = c.sdl;
    t = TranslateSdlEvent(e, 1);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Event.kind, c.kind);
  }
  e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = 200;
  e.window.data2 = 100;
  t = TranslateSdlEvent(e, 2);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Event.Size, (TPoint{100, 50}));

  // A scaled window's position is in screen pixels; the form keeps framework
  // pixels, as SetWindowBounds and CursorPos do.
  e.window.event = SDL_WINDOWEVENT_MOVED;
  e.window.data1 = 300;
  e.window.data2 = -5;
  t = TranslateSdlEvent(e, 2);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Event.kind, TWindowEvent::Kind::Moved);
  EXPECT_EQ(t->Event.Pos, (TPoint{150, -3}));
}

TEST(SdlTranslate, WheelNotchesDirectionAndPointer) {
  // 120 per notch, positive away from the user; a flipped wheel reports the
  // opposite sign, and a purely sideways turn is no event.
  struct Case {
    int y;
    Uint32 direction;
    int delta;  // 0: no event
  } cases[] = {{1, SDL_MOUSEWHEEL_NORMAL, 120},   {-1, SDL_MOUSEWHEEL_NORMAL, -120},
               {3, SDL_MOUSEWHEEL_NORMAL, 360},   {1, SDL_MOUSEWHEEL_FLIPPED, -120},
               {-2, SDL_MOUSEWHEEL_FLIPPED, 240}, {0, SDL_MOUSEWHEEL_NORMAL, 0}};
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = 4;
    e.wheel.x = c.y == 0 ? 1 : 0;
    e.wheel.y = c.y;
    e.wheel.direction = c.direction;
    auto t = TranslateSdlEvent(e, 1);
    if (c.delta == 0) {
      EXPECT_FALSE(t) << c.y;
      continue;
    }
    ASSERT_TRUE(t) << c.y;
    EXPECT_EQ(t->WindowId, 4u);
    EXPECT_EQ(t->Event.kind, TWindowEvent::Kind::MouseWheel);
    EXPECT_EQ(t->Event.WheelDelta, c.delta) << c.y << " " << c.direction;
  }
#if SDL_VERSION_ATLEAST(2, 26, 0)
  // The pointer is the one the event carries, scaled like a click.
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 1;
  e.wheel.mouseX = 41;
  e.wheel.mouseY = 17;
  auto t = TranslateSdlEvent(e, 2);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Event.Pos, (TPoint{20, 8}));
#endif
}

TEST_F(SdlBackend, ClipboardKeepsTextWithLinesAndUtf8) {
  const std::string text = "object Meter: TZyMeter\n  Caption = 'Pegel \xc3\xbc'\nend\n";
  ws->SetClipboardText(text);
  EXPECT_EQ(ws->ClipboardText(), text);
  ws->SetClipboardText("");
  EXPECT_EQ(ws->ClipboardText(), "");
}

TEST_F(SdlBackend, PresentUploadsOnlyDamage) {
  RecordingClient client;
  TWindowId id = ws->CreateWindow({"test", Bounds(0, 0, 64, 48), true, false}, &client);
  ASSERT_NE(id, 0u);
  ws->ShowWindow(id, true);
  std::vector<TPixel> pixels(64 * 48, 0x00112233);
  TSurface s{pixels.data(), 64, 48, 64};
  std::uint64_t before = ws->BytesUploaded();
  TRect damage[] = {Bounds(5, 6, 10, 4), Bounds(60, 40, 10, 10)};  // the second is clipped to 4 x 8
  ws->Present(id, s, damage);
  EXPECT_EQ(ws->BytesUploaded() - before, (10u * 4 + 4u * 8) * 4);

  SDL_Surface* surf = SDL_GetWindowSurface(ws->NativeWindow(id));
  ASSERT_NE(surf, nullptr);
  auto at = [&](int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surf->pixels) + y * surf->pitch;
    Uint8 r, g, b;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surf->format, &r, &g, &b);
    return (r << 16) | (g << 8) | b;
  };
  EXPECT_EQ(at(5, 6), 0x112233);
  EXPECT_EQ(at(14, 9), 0x112233);
  EXPECT_NE(at(15, 9), 0x112233);  // outside the damage: not uploaded
  ws->DestroyWindow(id);
}

TEST_F(SdlBackend, DispatchesPushedEventsToTheirWindow) {
  RecordingClient a, b;
  TWindowId ida = ws->CreateWindow({"a", Bounds(0, 0, 32, 32), true, false}, &a);
  TWindowId idb = ws->CreateWindow({"b", Bounds(40, 0, 32, 32), true, false}, &b);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = idb;
  e.key.keysym.sym = SDLK_x;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  SDL_PushEvent(&e);
  // Other events of the offscreen windows (shown, exposed) may arrive too.
  ws->WaitAndDispatch(0);
  int keys = 0;
  for (const auto& ev : b.events)
    if (ev.kind == TWindowEvent::Kind::KeyDown || ev.kind == TWindowEvent::Kind::KeyUp) {
      EXPECT_EQ(ev.Key, 'X');
      ++keys;
    }
  EXPECT_EQ(keys, 2);
  for (const auto& ev : a.events) EXPECT_NE(ev.kind, TWindowEvent::Kind::KeyDown);
  // Wake() makes a waiting loop return without delivering anything.
  ws->Wake();
  EXPECT_FALSE(ws->WaitAndDispatch(1000));
  ws->DestroyWindow(ida);
  ws->DestroyWindow(idb);
}

}  // namespace
}  // namespace zuvovez

namespace zuvovez {
namespace {

// A HiDPI window draws through a texture enlarged by the integer factor;
// after the first upload of a new texture only damage is uploaded.
TEST(SdlScaled, UploadsOnlyDamageThroughTheTexture) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("ZUVOVEZ_SCALE", "2", 1);
  // SDL's software renderer: the GL stack of the offscreen driver keeps
  // allocations for the life of the process, which leak checks report.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  auto ws = TSdlWindowSystem::Create();
  setenv("ZUVOVEZ_SCALE", "1", 1);
  if (!ws) GTEST_SKIP() << "SDL offscreen driver unavailable: " << SDL_GetError();
  ASSERT_EQ(ws->Scale(), 2);
  RecordingClient client;
  TWindowId id = ws->CreateWindow({"scaled", Bounds(0, 0, 40, 30), true, false}, &client);
  ASSERT_NE(id, 0u);
  int w = 0, h = 0;
  SDL_GetWindowSize(ws->NativeWindow(id), &w, &h);
  EXPECT_EQ(w, 80);
  EXPECT_EQ(h, 60);

  std::vector<TPixel> pixels(40 * 30, 0x00445566);
  TSurface s{pixels.data(), 40, 30, 40};
  TRect all[] = {Bounds(0, 0, 40, 30)};
  ws->Present(id, s, all);
  const std::uint64_t first = ws->BytesUploaded();
  EXPECT_EQ(first, 40u * 30 * 4);
  TRect damage[] = {Bounds(3, 4, 5, 6)};
  ws->Present(id, s, damage);
  EXPECT_EQ(ws->BytesUploaded() - first, 5u * 6 * 4);
  ws->DestroyWindow(id);
}

}  // namespace
}  // namespace zuvovez

namespace zuvovez {
namespace {

#if SDL_VERSION_ATLEAST(2, 26, 0)
// The wheel turns one OnMouseWheel saw, and the pointer of the last.
struct TWheelLog {
  std::vector<int> deltas;
  TPoint pos;
};

// A wheel turn that SDL reports for the window reaches the control under
// the pointer through OnMouseWheel, and the form when the control leaves it
// unhandled.
TEST(SdlWheel, ReachesTheControlUnderThePointer) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("ZUVOVEZ_SCALE", "1", 1);
  auto created = TSdlWindowSystem::Create();
  if (!created) GTEST_SKIP() << "SDL offscreen driver unavailable: " << SDL_GetError();
  TSdlWindowSystem* ws = created.get();
  ResetApplication();
  SetWindowSystem(std::move(created));
  {
    TForm form(nullptr);
    form.SetBounds(30, 20, 120, 80);
    auto* control = new TCustomControl(&form);
    control->SetBounds(10, 10, 50, 40);
    control->SetParent(&form);
    form.Show();
    Application()->ProcessMessages();
    TWheelLog onControl, onForm;
    bool handle = true;
    control->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint pos, bool& handled) {
      onControl.deltas.push_back(delta);
      onControl.pos = pos;
      handled = handle;
    };
    form.OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
      onForm.deltas.push_back(delta);
      handled = true;
    };
    auto turn = [&](int x, int y, int notches) {
      SDL_Event e{};
      e.type = SDL_MOUSEWHEEL;
      e.wheel.windowID = SDL_GetWindowID(ws->NativeWindow(form.WindowId()));
      e.wheel.y = notches;
      e.wheel.mouseX = x;
      e.wheel.mouseY = y;
      SDL_PushEvent(&e);
      Application()->ProcessMessages();
    };
    turn(15, 17, 1);
    EXPECT_EQ(onControl.deltas, std::vector<int>{120});
    EXPECT_EQ(onControl.pos, form.ClientToScreen({15, 17}));  // the classic screen point
    EXPECT_TRUE(onForm.deltas.empty());
    turn(15, 17, -2);
    EXPECT_EQ(onControl.deltas, (std::vector<int>{120, -240}));
    // Unhandled by the control, the turn goes on to its parent.
    handle = false;
    turn(15, 17, -1);
    EXPECT_EQ(onForm.deltas, std::vector<int>{-120});
    // Beside the control, only the form sees it.
    turn(100, 70, 1);
    EXPECT_EQ(onControl.deltas.size(), 3u);
    EXPECT_EQ(onForm.deltas, (std::vector<int>{-120, 120}));
  }
  ResetApplication();
  ResetWindowSystem();
}
#endif

}  // namespace
}  // namespace zuvovez
