// Popup menus and modal forms on the SDL backend, run under SDL's offscreen
// video driver with events pushed into SDL's queue as a desktop would send
// them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/Menus.h"
#include "zuvovez/host/controls/Timer.h"
#include "zuvovez/host/graphics/Color.h"
#include "zuvovez/host/sdl/SdlWindowSystem.h"

namespace zuvovez {
namespace {

void PushMouse(Uint32 type, TWindowId window, TPoint p, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = window;
    e.motion.x = p.X;
    e.motion.y = p.Y;
  } else {
    e.button.windowID = window;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = p.X;
    e.button.y = p.Y;
  }
  SDL_PushEvent(&e);
}

void PushClick(TWindowId window, TPoint p, Uint8 button = SDL_BUTTON_LEFT) {
  PushMouse(SDL_MOUSEMOTION, window, p);
  PushMouse(SDL_MOUSEBUTTONDOWN, window, p, button);
  PushMouse(SDL_MOUSEBUTTONUP, window, p, button);
}

void PushKey(TWindowId window, SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = window;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  SDL_PushEvent(&e);
}

void PushWindowEvent(TWindowId window, Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = window;
  e.window.event = event;
  SDL_PushEvent(&e);
}

TPoint Center(const TRect& r) {
  return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

class RecordingClient : public TWindowClient {
 public:
  void HandleWindowEvent(const TWindowEvent& e) override {
    events.push_back(e.kind);
    if (onEvent) onEvent(e);
  }
  int Count(TWindowEvent::Kind kind) const {
    return static_cast<int>(std::count(events.begin(), events.end(), kind));
  }
  std::vector<TWindowEvent::Kind> events;
  std::function<void(const TWindowEvent&)> onEvent;
};

// The SDL backend installed as the framework's window system, and a menu:
//   0 "&Open"  1 "Save" (checked)  2 "-"  3 "Disabled"  4 "Hidden" (invisible)
//   5 "More" > { 0 "Alpha", 1 "Beta" }
class SdlMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ZUVOVEZ_SCALE", "1", 1);
    auto system = TSdlWindowSystem::Create();
    if (!system) GTEST_SKIP() << "SDL offscreen driver unavailable: " << SDL_GetError();
    ws = system.get();
    SetWindowSystem(std::move(system));
    menu = new TPopupMenu(Application());
    auto add = [&](TMenuItem* parent, const std::string& caption) {
      auto* item = new TMenuItem(menu);
      item->SetCaption(caption);
      item->OnClick = [this, caption](TObject*) { clicks.push_back(caption); };
      parent->Add(item);
      return item;
    };
    add(menu->Items(), "&Open");
    add(menu->Items(), "Save")->SetChecked(true);
    add(menu->Items(), "-");
    add(menu->Items(), "Disabled")->SetEnabled(false);
    add(menu->Items(), "Hidden")->SetVisible(false);
    TMenuItem* more = add(menu->Items(), "More");
    add(more, "Alpha");
    add(more, "Beta");
  }
  void TearDown() override {
    ResetApplication();
    if (ws) SetWindowSystem(nullptr);  // back to headless; closes SDL
  }
  void Pump() { Application()->ProcessMessages(); }
  TSdlPopupMenu* Open() const { return ws->OpenPopupMenu(); }
  TWindowId Level(int level) const { return Open() ? Open()->LevelWindow(level) : 0; }
  TPoint ItemCenter(int level, int index) const { return Center(Open()->ItemRect(level, index)); }

  TSdlWindowSystem* ws = nullptr;
  TPopupMenu* menu = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(SdlMenus, ClickOnAnItemReachesItsOnClick) {
  menu->OnClose = [this](TObject*) { clicks.push_back("closed"); };
  menu->Popup(100, 80);
  ASSERT_NE(Open(), nullptr);
  const TWindowId window = Level(0);
  SDL_Window* sdl = SDL_GetWindowFromID(window);
  ASSERT_NE(sdl, nullptr);
  const Uint32 flags = SDL_GetWindowFlags(sdl);
  EXPECT_TRUE(flags & SDL_WINDOW_BORDERLESS);
  EXPECT_TRUE(flags & SDL_WINDOW_POPUP_MENU);
  EXPECT_TRUE(flags & SDL_WINDOW_SHOWN);
  EXPECT_EQ(Open()->LevelBounds(0).TopLeft(), (TPoint{100, 80}));
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(sdl, &x, &y);
  SDL_GetWindowSize(sdl, &w, &h);
  EXPECT_EQ(Open()->LevelBounds(0), Bounds(x, y, w, h));
  // The hidden item takes no room: "More" follows "Disabled" directly.
  EXPECT_TRUE(IsRectEmpty(Open()->ItemRect(0, 4)));
  EXPECT_EQ(Open()->ItemRect(0, 5).Top, Open()->ItemRect(0, 3).Bottom);

  PushClick(window, ItemCenter(0, 1));
  Pump();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Save", "closed"}));
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(SDL_GetWindowFromID(window), nullptr);
}

TEST_F(SdlMenus, ClosesWithoutAChoice) {
  RecordingClient form;
  const TWindowId formWindow = ws->CreateWindow({"form", Bounds(0, 0, 90, 60), true, false}, &form);
  ws->ShowWindow(formWindow, true);
  struct Case {
    const char* name;
    std::function<void(TWindowId popup)> push;
  } cases[] = {
      {"Escape", [](TWindowId popup) { PushKey(popup, SDLK_ESCAPE); }},
      {"press outside",
       [&](TWindowId) {
         PushClick(formWindow, {10, 10});
       }},
      {"focus lost", [&](TWindowId) { PushWindowEvent(formWindow, SDL_WINDOWEVENT_FOCUS_LOST); }},
      {"close", [](TWindowId popup) { PushWindowEvent(popup, SDL_WINDOWEVENT_CLOSE); }},
  };
  int closes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.events.clear();
    closes = 0;
    menu->Popup(200, 100, [&closes] { ++closes; });
    ASSERT_NE(Open(), nullptr);
    // Pointing at an item first, so that a wrong close would choose it.
    PushMouse(SDL_MOUSEMOTION, Level(0), ItemCenter(0, 0));
    Pump();
    EXPECT_EQ(Open()->Highlighted(0), 0);
    c.push(Level(0));
    Pump();
    EXPECT_EQ(Open(), nullptr);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(closes, 1);
    // The press that closed the menu does nothing else: neither it nor its
    // release reach the window under it.
    EXPECT_EQ(form.Count(TWindowEvent::Kind::MouseDown), 0);
    EXPECT_EQ(form.Count(TWindowEvent::Kind::MouseUp), 0);
  }
  // Once closed, the form hears its input again.
  PushClick(formWindow, {10, 10});
  Pump();
  EXPECT_EQ(form.Count(TWindowEvent::Kind::MouseDown), 1);
  EXPECT_EQ(form.Count(TWindowEvent::Kind::MouseUp), 1);

  // Separators, disabled items and the edge choose nothing and keep the menu.
  menu->Popup(200, 100);
  ASSERT_NE(Open(), nullptr);
  for (TPoint p : {ItemCenter(0, 2), ItemCenter(0, 3), TPoint{1, 1}}) PushClick(Level(0), p);
  Pump();
  EXPECT_NE(Open(), nullptr);
  EXPECT_TRUE(clicks.empty());
  ws->DestroyWindow(formWindow);
}

TEST_F(SdlMenus, KeyboardMovesOpensAndChooses) {
  RecordingClient form;
  const TWindowId formWindow = ws->CreateWindow({"form", Bounds(0, 0, 90, 60), true, false}, &form);
  menu->Popup(50, 50);
  ASSERT_NE(Open(), nullptr);
  // The keys arrive at the form, which keeps the keyboard on a desktop; the
  // menu takes them all.
  auto press = [&](SDL_Keycode key) {
    PushKey(formWindow, key);
    Pump();
  };
  press(SDLK_DOWN);
  EXPECT_EQ(Open()->Highlighted(0), 0);
  press(SDLK_DOWN);
  press(SDLK_DOWN);  // over the separator onto the disabled item
  EXPECT_EQ(Open()->Highlighted(0), 3);
  press(SDLK_RETURN);  // a disabled item is not chosen
  ASSERT_NE(Open(), nullptr);
  press(SDLK_DOWN);  // over the hidden item
  EXPECT_EQ(Open()->Highlighted(0), 5);
  press(SDLK_DOWN);  // wraps around
  EXPECT_EQ(Open()->Highlighted(0), 0);
  press(SDLK_UP);
  EXPECT_EQ(Open()->Highlighted(0), 5);
  press(SDLK_RIGHT);
  ASSERT_EQ(Open()->LevelCount(), 2);
  EXPECT_EQ(Open()->Highlighted(1), 0);
  press(SDLK_LEFT);
  EXPECT_EQ(Open()->LevelCount(), 1);
  press(SDLK_RETURN);  // opens the submenu too
  ASSERT_EQ(Open()->LevelCount(), 2);
  press(SDLK_ESCAPE);  // closes only the submenu
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Open()->LevelCount(), 1);
  press(SDLK_RIGHT);
  press(SDLK_DOWN);
  press(SDLK_RETURN);
  EXPECT_EQ(clicks, std::vector<std::string>{"Beta"});
  EXPECT_EQ(Open(), nullptr);
  for (auto kind : {TWindowEvent::Kind::KeyDown, TWindowEvent::Kind::KeyUp}) EXPECT_EQ(form.Count(kind), 0);
  ws->DestroyWindow(formWindow);
}

TEST_F(SdlMenus, SubmenuOpensBesideItsItemAndClosesWhenLeft) {
  menu->Popup(100, 100);
  ASSERT_NE(Open(), nullptr);
  PushMouse(SDL_MOUSEMOTION, Level(0), ItemCenter(0, 5));
  Pump();
  ASSERT_EQ(Open()->LevelCount(), 2);
  const TRect parent = Open()->LevelBounds(0);
  const TRect sub = Open()->LevelBounds(1);
  EXPECT_EQ(sub.Left, parent.Right - 3);
  EXPECT_EQ(sub.Top, parent.Top + Open()->ItemRect(0, 5).Top - 3);
  // Back on another item of the top level: the submenu goes.
  const TWindowId subWindow = Level(1);
  PushMouse(SDL_MOUSEMOTION, Level(0), ItemCenter(0, 0));
  Pump();
  EXPECT_EQ(Open()->LevelCount(), 1);
  EXPECT_EQ(SDL_GetWindowFromID(subWindow), nullptr);
  // A click in the submenu chooses by the whole path.
  PushMouse(SDL_MOUSEMOTION, Level(0), ItemCenter(0, 5));
  Pump();
  ASSERT_EQ(Open()->LevelCount(), 2);
  PushClick(Level(1), ItemCenter(1, 0));
  Pump();
  EXPECT_EQ(clicks, std::vector<std::string>{"Alpha"});

  // Near the screen's corner the menu opens to the left of and above its point.
  const TPoint screen = ws->ScreenSize();
  menu->Popup(screen.X - 5, screen.Y - 5);
  ASSERT_NE(Open(), nullptr);
  const TRect b = Open()->LevelBounds(0);
  EXPECT_LE(b.Right, screen.X);
  EXPECT_EQ(b.Bottom, screen.Y - 5);
}

// A window that holds the pointer after a press reports the release over
// the menu in its own coordinates: the menu still gets it, and the window
// still gets the release of its own press.
TEST_F(SdlMenus, ReleaseOverTheMenuFromTheOpeningWindow) {
  RecordingClient form;
  const TWindowId formWindow = ws->CreateWindow({"form", Bounds(40, 30, 300, 200), true, false}, &form);
  form.onEvent = [&](const TWindowEvent& e) {
    if (e.kind == TWindowEvent::Kind::MouseDown && e.Button == mbRight)
      menu->Popup(40 + e.Pos.X, 30 + e.Pos.Y);
  };
  PushMouse(SDL_MOUSEBUTTONDOWN, formWindow, {10, 10}, SDL_BUTTON_RIGHT);
  Pump();
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Open()->Owner(), formWindow);
  // Dragged onto "Open" and released there.
  const TRect item = Open()->ItemRect(0, 0);
  const TPoint inForm{10 + Center(item).X, 10 + Center(item).Y};
  PushMouse(SDL_MOUSEMOTION, formWindow, inForm);
  PushMouse(SDL_MOUSEBUTTONUP, formWindow, inForm, SDL_BUTTON_RIGHT);
  Pump();
  EXPECT_EQ(clicks, std::vector<std::string>{"&Open"});
  EXPECT_EQ(form.Count(TWindowEvent::Kind::MouseUp), 1);

  // A menu that opens under the pointer (here with "Open" under it) does not
  // take the release of the press that opened it as a choice.
  form.onEvent = [&](const TWindowEvent& e) {
    if (e.kind == TWindowEvent::Kind::MouseDown && e.Button == mbRight)
      menu->Popup(40 + e.Pos.X - 30, 30 + e.Pos.Y - 10);
  };
  PushMouse(SDL_MOUSEBUTTONDOWN, formWindow, {10, 10}, SDL_BUTTON_RIGHT);
  Pump();
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(PtInRect(Open()->ItemRect(0, 0), {30, 10}));
  PushMouse(SDL_MOUSEBUTTONUP, formWindow, {10, 10}, SDL_BUTTON_RIGHT);
  PushMouse(SDL_MOUSEBUTTONUP, Level(0), {30, 10}, SDL_BUTTON_RIGHT);
  Pump();
  EXPECT_NE(Open(), nullptr);
  EXPECT_EQ(clicks.size(), 1u);

  // The menu goes with the window it was opened for.
  ws->DestroyWindow(formWindow);
  EXPECT_EQ(Open(), nullptr);
}

TEST_F(SdlMenus, MenuDestroyedWhileOpenChoosesNothing) {
  menu->Popup(10, 10);
  ASSERT_NE(Open(), nullptr);
  const TPoint save = ItemCenter(0, 1);
  delete menu;
  menu = nullptr;
  PushClick(Level(0), save);
  Pump();
  EXPECT_EQ(Open(), nullptr);
  EXPECT_TRUE(clicks.empty());

  // A handler that opens the next menu while the first closes.
  menu = new TPopupMenu(Application());
  auto* again = new TMenuItem(menu);
  again->SetCaption("Again");
  int opened = 0;
  again->OnClick = [&](TObject*) {
    ++opened;
    menu->Popup(20, 20);
  };
  menu->Items()->Add(again);
  menu->Popup(10, 10);
  PushClick(Level(0), ItemCenter(0, 0));
  Pump();
  EXPECT_EQ(opened, 1);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Open()->LevelBounds(0).TopLeft(), (TPoint{20, 20}));
}

TEST_F(SdlMenus, PictureShowsStatesAndReachesTheWindow) {
  menu->Popup(30, 30);
  ASSERT_NE(Open(), nullptr);
  PushMouse(SDL_MOUSEMOTION, Level(0), ItemCenter(0, 1));
  Pump();
  const TBitmap* picture = Open()->Picture(0);
  ASSERT_NE(picture, nullptr);
  const std::string png = ::testing::TempDir() + "sdl_popup_menu.png";
  picture->SaveToFile(png);
  std::printf("popup menu picture: %s\n", png.c_str());

  TBitmap copy;
  copy.Assign(picture);
  TCanvas& c = *copy.Canvas();
  using zuvovez::testing::CountColor;
  const TRect open = Open()->ItemRect(0, 0);
  const TRect save = Open()->ItemRect(0, 1);
  const TRect line = Open()->ItemRect(0, 2);
  const TRect disabled = Open()->ItemRect(0, 3);
  // The highlighted row is filled with the highlight colour and has its text
  // and check mark in the highlight text colour; the others are menu rows.
  EXPECT_GT(CountColor(c, save, ColorToRGB(clHighlight)), save.Width() * save.Height() / 2);
  EXPECT_GT(
      CountColor(c, Rect(save.Left, save.Top, save.Left + 18, save.Bottom), ColorToRGB(clHighlightText)), 10);
  EXPECT_GT(CountColor(c, save, ColorToRGB(clHighlightText)), 40);
  EXPECT_EQ(CountColor(c, open, ColorToRGB(clHighlight)), 0);
  EXPECT_GT(CountColor(c, open, ColorToRGB(clMenuText)), 20);
  EXPECT_EQ(CountColor(c, Rect(open.Left, open.Top, open.Left + 18, open.Bottom), ColorToRGB(clMenuText)), 0);
  EXPECT_GT(CountColor(c, disabled, ColorToRGB(clGrayText)), 20);
  EXPECT_EQ(CountColor(c, disabled, ColorToRGB(clMenuText)), 0);
  EXPECT_EQ(CountColor(c, line, ColorToRGB(clBtnShadow)), line.Width() - 2);

  // What the window shows is the picture.
  SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(Level(0)));
  ASSERT_NE(surface, nullptr);
  int differ = 0;
  for (int y = 0; y < copy.Height(); ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < copy.Width(); ++x) {
      Uint8 r, g, b;
      SDL_GetRGB(row[x], surface->format, &r, &g, &b);
      differ += ((r << 16) | (g << 8) | b) != static_cast<int>(copy.ScanLine(y)[x]);
    }
  }
  EXPECT_EQ(differ, 0);

  // Moving the highlight uploads only the two rows that changed.
  const std::uint64_t before = ws->BytesUploaded();
  PushMouse(SDL_MOUSEMOTION, Level(0), ItemCenter(0, 0));
  Pump();
  EXPECT_EQ(ws->BytesUploaded() - before,
            static_cast<std::uint64_t>(open.Width() * (open.Height() + save.Height()) * 4));
}

// ShowModal runs a nested loop on the SDL backend: a right click opens the
// form's popup menu, a click on an item sets the modal result, ShowModal
// returns it. Each step is pushed from a timer tick of the nested loop.
TEST_F(SdlMenus, ShowModalRunsANestedLoop) {
  auto* form = new TForm(Application());
  form->SetBounds(60, 40, 240, 160);
  form->SetPopupMenu(menu);
  menu->Items()->Items(1)->OnClick = [&](TObject*) {
    clicks.push_back("Save");
    form->SetModalResult(mrOk);
  };
  int step = 0;
  int modalLevel = 0;
  TPoint menuAt;
  auto* timer = new TTimer(form);
  timer->SetInterval(5);
  timer->OnTimer = [&](TObject*) {
    modalLevel = Application()->ModalLevel();
    if (step == 0) {
      PushMouse(SDL_MOUSEBUTTONDOWN, form->WindowId(), {20, 30}, SDL_BUTTON_RIGHT);
      PushMouse(SDL_MOUSEBUTTONUP, form->WindowId(), {20, 30}, SDL_BUTTON_RIGHT);
    } else if (step == 1 && Open()) {
      menuAt = Open()->LevelBounds(0).TopLeft();
      PushClick(Level(0), ItemCenter(0, 1));
    } else if (step > 50) {
      form->SetModalResult(mrAbort);  // the steps did not work: fail instead of hanging
    }
    ++step;
  };
  timer->SetEnabled(true);
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_EQ(clicks, std::vector<std::string>{"Save"});
  EXPECT_EQ(modalLevel, 1);
  EXPECT_EQ(Application()->ModalLevel(), 0);
  EXPECT_EQ(menuAt, form->ClientToScreen({20, 30}));
  EXPECT_FALSE(form->Visible());

  // Closing the window ends the loop with mrCancel.
  step = 0;
  timer->OnTimer = [&](TObject*) {
    if (step++ == 0) PushWindowEvent(form->WindowId(), SDL_WINDOWEVENT_CLOSE);
    if (step > 50) form->SetModalResult(mrAbort);
  };
  EXPECT_EQ(form->ShowModal(), mrCancel);
}

}  // namespace
}  // namespace zuvovez
