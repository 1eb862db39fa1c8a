// The gallery: the library's components in telling configurations, one
// page per family, each page read from its own text form file.
//
//   zuvovez-gallery                  the live gallery in a window (or, without
//                                    a display, the PNGs into ./gallery-png)
//   zuvovez-gallery --png DIR        render every page (DIR/<page file>.png,
//                                    the start page also as DIR/gallery.png)
//                                    and every component (DIR/<Name>.png)
//                                    headless
//   --page NAME                      start on the page of this caption or
//                                    name ("Instruments")
//   --pages DIR                      read the pages from DIR/*.zfm (in name
//                                    order) instead of the compiled-in ones
//   zuvovez-gallery --form FILE      open another form file instead
//   --frozen                         run on a fixed clock (2026-12-22 10:08:30,
//                                    no timer ever due), so that a window and
//                                    a headless rendering show the same pixels
//   --run MS                         with --png: let MS milliseconds of
//                                    animation pass before rendering
//   --key NAME / --click X,Y         with --png: inject a key (Left, Right,
//   --wheel X,Y,NOTCHES              Up, Down, Tab, Home, End, PageUp,
//                                    PageDown, Space, Return, each with
//                                    optional Ctrl+ and Shift+ before it), a
//                                    left click, or wheel notches (positive
//                                    away from the user) at form coordinates
//                                    into the start page before rendering,
//                                    in the order given
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "tools/gallery/GalleryCaption.h"
#include "tools/gallery/GalleryForm.h"
#include "tools/gallery/GalleryPage.h"
#include "tools/gallery/GalleryPages.h"
#include "zuvovez/decoration/ZyTrayIcon.h"
#include "zuvovez/displays/ZyCalendar.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/Menus.h"
#include "zuvovez/host/controls/Timer.h"
#include "zuvovez/host/core/DateTime.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/platform/WindowSystem.h"
#include "zuvovez/host/stdctrls/ColorDialog.h"
#include "zuvovez/host/stdctrls/Shape.h"
#include "zuvovez/host/streaming/EventHandlers.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/inputs/ZyNavigator.h"
#include "zuvovez/instruments/ZyScope.h"
#include "zuvovez/instruments/ZySpectrum.h"
#include "zuvovez/leds/ZyRaster.h"

using namespace zuvovez;

namespace {

// The fixed moment of --frozen: a clock shows 10:08:30.
double FrozenNow() {
  return EncodeDate(2026, 12, 22) + EncodeTime(10, 8, 30, 0);
}

// Wraps a backend so that its clocks stand still: the wall clock shows
// FrozenNow() and the monotonic clock never advances, so no timer becomes
// due. Everything else goes to the real backend.
class TFrozenClock : public TWindowSystem {
 public:
  explicit TFrozenClock(std::unique_ptr<TWindowSystem> inner) : inner_(std::move(inner)) {}
  std::string Name() const override { return inner_->Name() + " (frozen clock)"; }
  TWindowId CreateWindow(const TWindowParams& p, TWindowClient* c) override {
    return inner_->CreateWindow(p, c);
  }
  void DestroyWindow(TWindowId w) override { inner_->DestroyWindow(w); }
  void ShowWindow(TWindowId w, bool v) override { inner_->ShowWindow(w, v); }
  void SetWindowCaption(TWindowId w, const std::string& c) override { inner_->SetWindowCaption(w, c); }
  void SetWindowBounds(TWindowId w, const TRect& b) override { inner_->SetWindowBounds(w, b); }
  void SetWindowFrame(TWindowId w, const TWindowParams& f) override { inner_->SetWindowFrame(w, f); }
  void Present(TWindowId w, const TSurface& s, std::span<const TRect> d) override {
    inner_->Present(w, s, d);
  }
  std::int64_t MonotonicMs() override { return 0; }
  double Now() override { return FrozenNow(); }
  bool WaitAndDispatch(int timeoutMs) override { return inner_->WaitAndDispatch(timeoutMs); }
  void Wake() override { inner_->Wake(); }
  TPoint CursorPos() override { return inner_->CursorPos(); }
  void SetCursorPos(TPoint p) override { inner_->SetCursorPos(p); }
  void ClipCursor(const TRect* r) override { inner_->ClipCursor(r); }
  void SetCursorShape(TWindowId w, const TCursorShape& s) override { inner_->SetCursorShape(w, s); }
  TPoint ScreenSize() override { return inner_->ScreenSize(); }
  void ShowPopupMenu(const TPopupMenuRequest& r) override { inner_->ShowPopupMenu(r); }
  bool VirtualTime() const override { return inner_->VirtualTime(); }

 private:
  std::unique_ptr<TWindowSystem> inner_;
};

// One injected input of --key, --click or --wheel.
struct TInput {
  enum class TKind { Key, Click, Wheel } Kind = TKind::Key;
  std::string Key;
  TPoint At;
  int Notches = 0;
};

struct TOptions {
  std::string PngDir;
  std::string FormFile;
  std::string PagesDir;
  std::string Page;
  bool Frozen = false;
  int RunMs = 0;
  std::vector<TInput> Inputs;
};

int Usage(const char* argv0) {
  std::fprintf(stderr,
               "usage: %s [--png DIR] [--page NAME] [--pages DIR | --form FILE] [--frozen] [--run MS] [--key "
               "NAME]...\n"
               "          [--click X,Y]... [--wheel X,Y,NOTCHES]...\n",
               argv0);
  return 2;
}

bool ParseArgs(int argc, char** argv, TOptions& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--png") {
      const char* v = next();
      if (!v) return false;
      o.PngDir = v;
    } else if (a == "--form") {
      const char* v = next();
      if (!v) return false;
      o.FormFile = v;
    } else if (a == "--pages") {
      const char* v = next();
      if (!v) return false;
      o.PagesDir = v;
    } else if (a == "--page") {
      const char* v = next();
      if (!v) return false;
      o.Page = v;
    } else if (a == "--frozen") {
      o.Frozen = true;
    } else if (a == "--run") {
      const char* v = next();
      if (!v) return false;
      o.RunMs = std::atoi(v);
    } else if (a == "--key") {
      const char* v = next();
      if (!v) return false;
      o.Inputs.push_back({TInput::TKind::Key, v, {}, 0});
    } else if (a == "--click") {
      const char* v = next();
      int x = 0, y = 0;
      if (!v || std::sscanf(v, "%d,%d", &x, &y) != 2) return false;
      o.Inputs.push_back({TInput::TKind::Click, {}, {x, y}, 0});
    } else if (a == "--wheel") {
      const char* v = next();
      int x = 0, y = 0, n = 0;
      if (!v || std::sscanf(v, "%d,%d,%d", &x, &y, &n) != 3) return false;
      o.Inputs.push_back({TInput::TKind::Wheel, {}, {x, y}, n});
    } else {
      return false;
    }
  }
  return true;
}

// Integer properties by name, so that the gallery's handlers work with any
// component that publishes them.
bool GetOrd(TComponent* c, const char* prop, std::int64_t& value) {
  const TClassInfo* info = ClassInfoOf(c);
  const TPropInfo* p = info ? info->FindProperty(prop) : nullptr;
  if (!p || !p->GetOrd) return false;
  value = p->GetOrd(*c);
  return true;
}

void SetOrd(TComponent* c, const char* prop, std::int64_t value) {
  const TClassInfo* info = ClassInfoOf(c);
  const TPropInfo* p = info ? info->FindProperty(prop) : nullptr;
  if (p && p->SetOrd) p->SetOrd(*c, value);
}

// The handlers the gallery's pages refer to by name. find looks a component
// up by name wherever the gallery keeps it.
void AddHandlers(TEventHandlers& handlers, const std::function<TComponent*(const char*)>& find) {
  // The instruments page moves on with every tick of its timer: one level
  // for the gauges and progress bars, a spectrum of a generated signal and
  // a scope fed with a sine plus noise. The first tick gives the scope a
  // history, so that its trace shows at once.
  auto ticks = std::make_shared<int>(0);
  auto samples = std::make_shared<int>(0);
  handlers.Add<TNotifyEvent>("InstrumentsTick", [find, ticks, samples](TObject*) {
    const int t = (*ticks)++;
    const int level = 50 + static_cast<int>(std::lround(45 * std::sin(t * 0.05)));
    for (const char* name : {"Gauge", "GaugeSolid", "GaugeHorizontal", "ProgressBlocks", "ProgressSmooth",
                             "ProgressPlain", "ProgressVertical", "ProgressVerticalSmooth"})
      if (TComponent* c = find(name)) SetOrd(c, "Position", level);
    if (auto* spectrum = dynamic_cast<TZySpectrum*>(find("Spectrum"))) {
      for (int i = 0; i < spectrum->GetCount(); ++i) {
        // Two drifting peaks over a floor that falls towards the high bands.
        const double peak1 = std::exp(-0.5 * std::pow((i - 4 - 3 * std::sin(t * 0.07)) / 2.0, 2));
        const double peak2 = std::exp(-0.5 * std::pow((i - 11 - 2 * std::sin(t * 0.11 + 1)) / 1.5, 2));
        const double floor = 30 - i + 8 * std::sin(t * 0.9 + i * 2.1);
        spectrum->GetItem(i)->SetPosition(static_cast<int>(floor + 60 * peak1 + 45 * peak2));
      }
    }
    if (auto* scope = dynamic_cast<TZyScope*>(find("Scope"))) {
      for (int k = t == 0 ? 400 : 2; k > 0; --k) {
        const int j = (*samples)++;
        // A fixed pseudo-random sequence, so that every run draws the same.
        const int noise = static_cast<int>((static_cast<unsigned>(j) * 2654435761u) >> 28) - 8;
        scope->AddValue(50 + static_cast<int>(std::lround(32 * std::sin(j * 0.09))) + noise);
      }
    }
  });
  // The calendar lights the days that carry an appointment once, at start.
  handlers.Add<TNotifyEvent>("CalendarSetup", [find](TObject* sender) {
    if (auto* timer = dynamic_cast<TTimer*>(sender)) timer->SetEnabled(false);
    if (auto* calendar = dynamic_cast<TZyCalendar*>(find("Calendar")))
      for (int i : {2, 8, 9, 16, 23})
        if (i < calendar->GetCount()) calendar->GetItem(i)->SetActive(true);
  });
  // The meter's needle follows the horizontal track bar, scaled from the
  // track bar's range to the meter's.
  handlers.Add<TNotifyEvent>("TrackBarChange", [find](TObject* sender) {
    auto* bar = dynamic_cast<TComponent*>(sender);
    TComponent* meter = find("Meter");
    std::int64_t pos = 0, lo = 0, hi = 0, mlo = 0, mhi = 0;
    if (!bar || !meter || !GetOrd(bar, "Position", pos) || !GetOrd(bar, "Min", lo) ||
        !GetOrd(bar, "Max", hi) || !GetOrd(meter, "MinValue", mlo) || !GetOrd(meter, "MaxValue", mhi) ||
        hi <= lo)
      return;
    SetOrd(meter, "Position", mlo + (pos - lo) * (mhi - mlo) / (hi - lo));
    // The tray icon on the panels page shows the same level.
    std::int64_t tlo = 0, thi = 0;
    TComponent* tray = find("TrayLevel");
    if (tray && GetOrd(tray, "Min", tlo) && GetOrd(tray, "Max", thi))
      SetOrd(tray, "Position", tlo + (pos - lo) * (thi - tlo) / (hi - lo));
  });
  // The gradient on the panels page takes the colours of a swatch dropped
  // on it, and accepts only the swatches.
  handlers.Add<TDragOverEvent>("SwatchDragOver",
                               [](TObject*, TObject* source, int, int, TDragState, bool& accept) {
                                 auto* c = dynamic_cast<TComponent*>(source);
                                 accept = c && c->Name().rfind("DragSwatch", 0) == 0;
                               });
  handlers.Add<TDragDropEvent>("SwatchDragDrop", [](TObject* sender, TObject* source, int, int) {
    auto* target = dynamic_cast<TComponent*>(sender);
    auto* swatch = dynamic_cast<TComponent*>(source);
    std::int64_t start = 0, end = 0;
    if (!target || !swatch || !GetOrd(swatch, "StartColor", start) || !GetOrd(swatch, "EndColor", end))
      return;
    SetOrd(target, "StartColor", start);
    SetOrd(target, "EndColor", end);
  });
  // The indicator shows the vertical track bar's level, scaled from the
  // track bar's range (0 to 20, so that its ticks stay apart) to 0 to 100.
  handlers.Add<TNotifyEvent>("LevelChange", [find](TObject* sender) {
    auto* bar = dynamic_cast<TComponent*>(sender);
    TComponent* ind = find("LevelIndicator");
    std::int64_t pos = 0, lo = 0, hi = 0;
    if (!bar || !ind || !GetOrd(bar, "Position", pos) || !GetOrd(bar, "Min", lo) || !GetOrd(bar, "Max", hi) ||
        hi <= lo)
      return;
    SetOrd(ind, "Position", (pos - lo) * 100 / (hi - lo));
  });
  // The LED beside the navigator names the symbol the navigator reported.
  handlers.Add<TZyButtonClickEvent>("NavigatorClick", [find](TObject*, TZyButtonType type) {
    auto* led = dynamic_cast<TControl*>(find("NavigatorLed"));
    if (!led) return;
    led->SetCaption("Reported: " + ZyButtonTypeInfo().NameOf(type));
    SetOrd(led, "Active", 1);
  });
  // The lone record button switches its LED on and off.
  handlers.Add<TNotifyEvent>("RecordClick", [find](TObject*) {
    TComponent* led = find("RecordLed");
    std::int64_t on = 0;
    if (led && GetOrd(led, "Active", on)) SetOrd(led, "Active", on ? 0 : 1);
  });
  // The shadow button counts its clicks on an LCD number.
  handlers.Add<TNotifyEvent>("ShadowClick", [find](TObject*) {
    TComponent* num = find("ShadowCount");
    std::int64_t value = 0;
    if (num && GetOrd(num, "Value", value)) SetOrd(num, "Value", (value + 1) % 10000);
  });
  // A click on an arrow turns the joypad to the arrow's direction; a click
  // on the joypad centres it again.
  handlers.Add<TNotifyEvent>("ArrowClick", [find](TObject* sender) {
    auto* arrow = dynamic_cast<TComponent*>(sender);
    TComponent* pad = find("Joypad");
    std::int64_t way = 0;
    if (!arrow || !pad || !GetOrd(arrow, "Direction", way) || way < 0 || way > 3) return;
    // Arrow directions run left, right, up, down; joypad ones none, up, down, left, right.
    const std::int64_t toJoypad[] = {3, 4, 1, 2};
    SetOrd(pad, "Direction", toJoypad[way]);
  });
  handlers.Add<TNotifyEvent>("JoypadClick", [find](TObject*) {
    if (TComponent* pad = find("Joypad")) SetOrd(pad, "Direction", 0);
  });
  // The vertical tracker's level shows on the indicator beside it, the
  // horizontal one's value on an LCD number.
  // The standard controls' page names the control clicked last.
  handlers.Add<TNotifyEvent>("StdClick", [find](TObject* sender) {
    auto* control = dynamic_cast<TComponent*>(sender);
    auto* status = dynamic_cast<TControl*>(find("StdStatus"));
    if (control && status) status->SetCaption(control->Name());
  });
  // The colour button opens the colour dialog on the swatch's colour; a
  // confirmed choice colours the swatch.
  handlers.Add<TNotifyEvent>("StdColorClick", [find](TObject*) {
    auto* dialog = dynamic_cast<TColorDialog*>(find("StdColorDialog"));
    auto* swatch = dynamic_cast<TShape*>(find("StdColorSwatch"));
    if (!dialog || !swatch) return;
    dialog->SetColor(swatch->Brush()->Color());
    if (dialog->Execute()) swatch->Brush()->SetColor(dialog->Color());
  });
  handlers.Add<TNotifyEvent>("TrackerChange", [find](TObject* sender) {
    auto* tracker = dynamic_cast<TComponent*>(sender);
    TComponent* ind = find("TrackerIndicator");
    std::int64_t pos = 0;
    if (tracker && ind && GetOrd(tracker, "Position", pos)) SetOrd(ind, "Position", pos);
  });
  handlers.Add<TNotifyEvent>("PanChange", [find](TObject* sender) {
    auto* tracker = dynamic_cast<TComponent*>(sender);
    TComponent* num = find("PanNum");
    std::int64_t pos = 0;
    if (tracker && num && GetOrd(tracker, "Position", pos)) SetOrd(num, "Value", pos);
  });
  // The switch lights the LED of its cell.
  handlers.Add<TNotifyEvent>("SwitchChange", [find](TObject* sender) {
    auto* sw = dynamic_cast<TComponent*>(sender);
    std::int64_t offset = 0;
    if (!sw || !GetOrd(sw, "Offset", offset)) return;
    for (int i = 0; i < 4; ++i)
      if (TComponent* led = find(("SwitchLed" + std::to_string(i)).c_str()))
        SetOrd(led, "Active", i == offset);
  });
  // Both spinners step one LCD number, between 0 and 999.
  auto step = [find](int by) {
    TComponent* num = find("SpinnerValue");
    std::int64_t value = 0;
    if (num && GetOrd(num, "Value", value))
      SetOrd(num, "Value", std::clamp<std::int64_t>(value + by, 0, 999));
  };
  handlers.Add<TNotifyEvent>("SpinnerUp", [step](TObject*) { step(1); });
  handlers.Add<TNotifyEvent>("SpinnerDown", [step](TObject*) { step(-1); });
  // The lamps' timer moves the animated lamps one step: the traffic lights
  // through green, yellow, red and red with yellow; a snake of four LEDs and
  // a single LED walk through the two rasters; the segment digit counts.
  auto lampStep = std::make_shared<int>(0);
  handlers.Add<TNotifyEvent>("LampsTick", [find, lampStep](TObject*) {
    const int s = (*lampStep)++;
    const std::int64_t phases[] = {1, 2, 4, 6};  // the lamps' bits: green 1, yellow 2, red 4
    if (TComponent* lights = find("LightsCycling")) SetOrd(lights, "LedState", phases[s % 4]);
    if (TComponent* digit = find("DigitCounting")) SetOrd(digit, "Value", s % 10);
    for (const char* name : {"RasterWalkMulti", "RasterWalkSingle"}) {
      auto* raster = dynamic_cast<TCustomZyRaster*>(find(name));
      if (!raster || raster->GetCount() == 0) continue;
      const int n = raster->GetCount();
      raster->GetItem(s % n)->SetActive(true);
      if (raster->MultiSelect() && s >= 4) raster->GetItem((s - 4) % n)->SetActive(false);
    }
  });
}

// The tray icon's menu: menu items are not stored in form files, so the
// menu is made here.
void AddTrayMenu(TForm* form, TComponent* trayIcon) {
  auto* icon = dynamic_cast<TZyTrayIcon*>(trayIcon);
  if (!icon) return;
  auto* menu = new TPopupMenu(form);
  auto* show = new TMenuItem(menu);
  show->SetCaption("Show gallery");
  show->OnClick = [form](TObject*) { form->Show(); };
  auto* quit = new TMenuItem(menu);
  quit->SetCaption("Quit");
  quit->OnClick = [](TObject*) { Application()->Terminate(); };
  menu->Items()->Add(show);
  menu->Items()->Add(quit);
  icon->SetPopupMenu(menu);
}

// None of the track bar, the trackers and the spinners reacts to the mouse
// wheel by itself; the gallery adds it through their OnMouseWheel, as an
// application would: a turn up steps the value up. Over a thumb or a spin
// button the unhandled turn reaches the control through its parent.
void WireWheel(const std::function<TComponent*(const char*)>& find) {
  for (const char* name : {"TrackBarVertical", "TrackerLevel", "TrackerPan"}) {
    auto* c = dynamic_cast<TControl*>(find(name));
    if (!c) continue;
    c->OnMouseWheel = [c](TObject*, TShiftState, int delta, TPoint, bool& handled) {
      std::int64_t pos = 0;
      if (!GetOrd(c, "Position", pos)) return;
      SetOrd(c, "Position", pos + (delta > 0 ? 1 : -1));
      handled = true;
    };
  }
  for (const char* name : {"SpinnerSteps", "SpinnerSide"}) {
    auto* c = dynamic_cast<TControl*>(find(name));
    if (!c) continue;
    c->OnMouseWheel = [find](TObject*, TShiftState, int delta, TPoint, bool& handled) {
      TComponent* num = find("SpinnerValue");
      std::int64_t value = 0;
      if (!num || !GetOrd(num, "Value", value)) return;
      SetOrd(num, "Value", std::clamp<std::int64_t>(value + (delta > 0 ? 1 : -1), 0, 999));
      handled = true;
    };
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EFileError("Cannot open form file \"" + path + "\"");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The page form files: the compiled-in ones, or those of a folder.
struct TPageFile {
  std::string FileName;
  std::string Text;
};

std::vector<TPageFile> PageFiles(const std::string& dir) {
  std::vector<TPageFile> files;
  if (dir.empty()) {
    for (const TGalleryPageText& p : GalleryPageTexts()) files.push_back({p.FileName, p.Text});
    return files;
  }
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".zfm") paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  for (const auto& path : paths) files.push_back({path.string(), ReadFile(path.string())});
  if (files.empty()) throw EFileError("No page form files (*.zfm) in \"" + dir + "\"");
  return files;
}

std::string Stem(const std::string& fileName) {
  return std::filesystem::path(fileName).stem().string();
}

// The part of control that a state entry focuses or presses: its first
// visible child (a spinner's up button, a navigator's first button, a
// thumb) if it has one, else the control itself.
TControl* StatePart(TControl* control) {
  if (auto* win = dynamic_cast<TWinControl*>(control))
    for (int i = 0; i < win->ControlCount(); ++i)
      if (win->Controls(i)->Visible()) return win->Controls(i);
  return control;
}

// Gives control the focus for its picture: the control itself when it is a
// tab stop, else its first child that is one (the navigator's buttons).
void FocusForState(TControl* control) {
  auto* win = dynamic_cast<TWinControl*>(control);
  if (win && !win->TabStop())
    if (auto* part = dynamic_cast<TWinControl*>(StatePart(control)); part && part->TabStop()) win = part;
  if (!win || !win->CanFocus()) {
    std::fprintf(stderr, "zuvovez-gallery: %s cannot take the focus\n", control->Name().c_str());
    return;
  }
  win->SetFocus();
}

// Saves one named control as dir/<Name>.png. A name that contains
// "Focused" gives the control the focus first; one that contains "Pressed"
// holds the left button down on it (on its first part, see StatePart)
// while the picture is taken, and releases it at the same point afterwards.
void SaveEntry(TForm* form, TControl* control, const std::string& dir) {
  const std::string& name = control->Name();
  if (name.find("Focused") != std::string::npos) FocusForState(control);
  const bool pressed = name.find("Pressed") != std::string::npos;
  TPoint at;
  if (pressed) {
    TControl* part = StatePart(control);
    at = part->ClientToScreen({part->Width() / 2, part->Height() / 2});
    Headless().MouseMove(at);
    Headless().MouseDown(at);
  }
  Application()->ProcessMessages();
  form->PaintPending();
  SaveControlPng(control, dir + "/" + name + ".png");
  if (pressed) {
    Headless().MouseUp(at);
    Application()->ProcessMessages();
  }
}

// Opens a colour dialog, saves its window as dir/<Name>.png and closes it
// with Escape.
void SaveDialog(TColorDialog* dialog, const std::string& dir) {
  const TNotifyEvent onShow = dialog->OnShow;
  dialog->OnShow = [dialog, dir](TObject*) {
    Headless().PostTask([dialog, dir] {
      TForm* form = dialog->Form();
      form->PaintPending();
      Headless().SaveWindowPng(form->WindowId(), dir + "/" + dialog->Name() + ".png");
    });
    Headless().PressKey(VK_ESCAPE);
  };
  dialog->Execute();
  dialog->OnShow = onShow;
}

// Saves what the window shows to path, each named control owned by owner
// that is on screen as dir/<Name>.png, and the window of each colour dialog
// it owns. Returns the number of files.
int SaveShown(TForm* form, TComponent* owner, const std::string& dir, const std::string& path) {
  Application()->ProcessMessages();
  form->PaintPending();
  Headless().SaveWindowPng(form->WindowId(), path);
  int saved = 1;
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    if (auto* dialog = dynamic_cast<TColorDialog*>(owner->Components(i)); dialog && !dialog->Name().empty()) {
      SaveDialog(dialog, dir);
      ++saved;
      continue;
    }
    auto* control = dynamic_cast<TControl*>(owner->Components(i));
    if (!control || control->Name().empty() || dynamic_cast<TGalleryCaption*>(control)) continue;
    if (control->Width() <= 0 || control->Height() <= 0 || !control->Visible()) continue;
    SaveEntry(form, control, dir);
    ++saved;
  }
  return saved;
}

// Saves the gallery as it stands as dir/gallery.png, then every page in
// turn as dir/<page file>.png, each with its components. The start page
// comes first, so that its components are saved as the input left them (a
// focused control loses the focus when its page is hidden).
void RenderPngs(TGalleryForm* form, const std::vector<std::string>& stems, const std::string& dir) {
  std::filesystem::create_directories(dir);
  Application()->ProcessMessages();
  form->PaintPending();
  Headless().SaveWindowPng(form->WindowId(), dir + "/gallery.png");
  int saved = 1;
  const int start = form->PageIndex();
  for (int n = 0; n < form->PageCount(); ++n) {
    const int i = (start + n) % form->PageCount();
    form->ShowPage(i);
    saved += SaveShown(form, form->Page(i), dir, dir + "/" + stems[i] + ".png");
  }
  form->ShowPage(start);
  std::printf("wrote %d PNG files to %s\n", saved, dir.c_str());
}

// Applies the --click, --key and --wheel input to the form in the order
// given; false on an unknown key.
bool Inject(TForm* form, const TOptions& opt) {
  Application()->ProcessMessages();
  for (const TInput& in : opt.Inputs) {
    switch (in.Kind) {
      case TInput::TKind::Click:
        Headless().Click(form->ClientToScreen(in.At));
        break;
      case TInput::TKind::Wheel:
        // One event per notch, as a window system reports a wheel.
        for (int n = 0; n < std::abs(in.Notches); ++n)
          Headless().MouseWheel(form->ClientToScreen(in.At), in.Notches > 0 ? 120 : -120);
        break;
      case TInput::TKind::Key: {
        TShiftState shift;
        const std::uint16_t key = KeyByName(in.Key, shift);
        if (!key) {
          std::fprintf(stderr, "zuvovez-gallery: unknown key %s\n", in.Key.c_str());
          return false;
        }
        Headless().PressKey(key, shift);
        break;
      }
    }
    Application()->ProcessMessages();
  }
  if (opt.RunMs > 0) Application()->AdvanceClock(opt.RunMs);
  return true;
}

// Another application's form file, shown alone.
int RunForm(const TOptions& opt) {
  TForm* form = nullptr;
  TEventHandlers handlers;
  AddHandlers(handlers, [&form](const char* name) { return form ? form->FindComponent(name) : nullptr; });
  TReaderOptions ro;
  ro.Handlers = &handlers;
  ro.FileName = opt.FormFile;
  // Forms of other applications may name handlers the gallery lacks.
  ro.UnresolvedEvents = TUnresolvedEvents::KeepName;
  std::unique_ptr<TComponent> root(ReadComponentText(ReadFile(opt.FormFile), nullptr, ro));
  form = dynamic_cast<TForm*>(root.get());
  if (!form) {
    std::fprintf(stderr, "zuvovez-gallery: %s: the root object is a %s, not a form\n", ro.FileName.c_str(),
                 root->ClassName().c_str());
    return 1;
  }
  Application()->SetMainForm(form);
  form->Show();
  if (!opt.PngDir.empty()) {
    if (!Inject(form, opt)) return 2;
    std::filesystem::create_directories(opt.PngDir);
    const int saved = SaveShown(form, form, opt.PngDir, opt.PngDir + "/gallery.png");
    std::printf("wrote %d PNG files to %s\n", saved, opt.PngDir.c_str());
    return 0;
  }
  Application()->Run();
  return 0;
}

// The gallery's pages in one window.
int RunGallery(const TOptions& opt) {
  auto form = std::make_unique<TGalleryForm>(nullptr);
  form->SetBounds(60, 40, 720, 500);
  TEventHandlers handlers;
  TGalleryForm* f = form.get();
  AddHandlers(handlers, [f](const char* name) { return f->FindOnPages(name); });
  std::vector<std::string> stems;
  for (const TPageFile& file : PageFiles(opt.PagesDir)) {
    TReaderOptions ro;
    ro.Handlers = &handlers;
    ro.FileName = file.FileName;
    TComponent* root = ReadComponentText(file.Text, form.get(), ro);
    auto* page = dynamic_cast<TGalleryPage*>(root);
    if (!page) {
      std::fprintf(stderr, "zuvovez-gallery: %s: the root object is a %s, not a TGalleryPage\n",
                   file.FileName.c_str(), root->ClassName().c_str());
      return 1;
    }
    form->AddPage(page);
    stems.push_back(Stem(file.FileName));
  }
  form->FitToPages();
  WireWheel([f](const char* name) { return f->FindOnPages(name); });
  AddTrayMenu(form.get(), f->FindOnPages("TrayLevel"));
  if (!opt.Page.empty()) {
    const int index = form->FindPage(opt.Page);
    if (index < 0) {
      std::fprintf(stderr, "zuvovez-gallery: no page \"%s\"; the pages are:", opt.Page.c_str());
      for (int i = 0; i < form->PageCount(); ++i)
        std::fprintf(stderr, "%s \"%s\"", i ? "," : "", form->Page(i)->Caption().c_str());
      std::fprintf(stderr, "\n");
      return 2;
    }
    form->ShowPage(index);
  }
  Application()->SetMainForm(form.get());
  form->Show();
  if (!opt.PngDir.empty()) {
    if (!Inject(form.get(), opt)) return 2;
    RenderPngs(form.get(), stems, opt.PngDir);
    return 0;
  }
  Application()->Run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  TOptions opt;
  if (!ParseArgs(argc, argv, opt) || (!opt.FormFile.empty() && !opt.PagesDir.empty())) return Usage(argv[0]);
  RegisterGalleryCaption();
  RegisterGalleryPage();

  try {
    const bool headless = !opt.PngDir.empty();
    if (headless) {
      THeadlessWindowSystem& ws = UseHeadless();
      ws.SetNow(FrozenNow());
    } else {
      auto ws = CreateWindowSystem();
      if (ws->Name() == "headless") {
        // No display: render the pictures instead of opening a window.
        std::fprintf(stderr, "zuvovez-gallery: no display; rendering PNG files to gallery-png/\n");
        opt.PngDir = "gallery-png";
        SetWindowSystem(std::move(ws));
        UseHeadless().SetNow(FrozenNow());
      } else if (opt.Frozen) {
        SetWindowSystem(std::make_unique<TFrozenClock>(std::move(ws)));
      } else {
        SetWindowSystem(std::move(ws));
      }
    }
    return opt.FormFile.empty() ? RunGallery(opt) : RunForm(opt);
  } catch (const Exception& e) {
    std::fprintf(stderr, "zuvovez-gallery: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    // A page folder that cannot be listed, or a PNG that cannot be written.
    std::fprintf(stderr, "zuvovez-gallery: %s\n", e.what());
    return 1;
  }
}
