// The gallery: one form with the library's components in telling
// configurations, read from a text form file at start.
//
//   zuvovez-gallery                  the live gallery in a window (or, without
//                                    a display, the PNGs into ./gallery-png)
//   zuvovez-gallery --png DIR        render the gallery and every component to
//                                    PNG files headless
//   zuvovez-gallery --form FILE      open another form file instead
//   --frozen                         run on a fixed clock (2026-12-22 10:08:30,
//                                    no timer ever due), so that a window and
//                                    a headless rendering show the same pixels
//   --run MS                         with --png: let MS milliseconds of
//                                    animation pass before rendering
//   --key NAME / --click X,Y         with --png: inject a key (Left, Right,
//                                    Up, Down, Tab, Home, End, PageUp,
//                                    PageDown) or a left click at form
//                                    coordinates before rendering
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tools/gallery/GalleryCaption.h"
#include "tools/gallery/GalleryForm.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/TestInput.h"
#include "zuvovez/host/core/DateTime.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/WindowSystem.h"
#include "zuvovez/host/streaming/EventHandlers.h"
#include "zuvovez/host/streaming/FormReader.h"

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

struct TOptions {
  std::string PngDir;
  std::string FormFile;
  bool Frozen = false;
  int RunMs = 0;
  std::vector<std::string> Keys;
  std::vector<TPoint> Clicks;
};

int Usage(const char* argv0) {
  std::fprintf(stderr,
               "usage: %s [--png DIR] [--form FILE] [--frozen] [--run MS] [--key NAME]... [--click X,Y]...\n",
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
    } else if (a == "--frozen") {
      o.Frozen = true;
    } else if (a == "--run") {
      const char* v = next();
      if (!v) return false;
      o.RunMs = std::atoi(v);
    } else if (a == "--key") {
      const char* v = next();
      if (!v) return false;
      o.Keys.push_back(v);
    } else if (a == "--click") {
      const char* v = next();
      int x = 0, y = 0;
      if (!v || std::sscanf(v, "%d,%d", &x, &y) != 2) return false;
      o.Clicks.push_back({x, y});
    } else {
      return false;
    }
  }
  return true;
}

std::uint16_t KeyByName(const std::string& name) {
  struct Entry {
    const char* Name;
    std::uint16_t Key;
  } const keys[] = {{"Left", VK_LEFT},     {"Right", VK_RIGHT}, {"Up", VK_UP},        {"Down", VK_DOWN},
                    {"Tab", VK_TAB},       {"Home", VK_HOME},   {"End", VK_END},      {"PageUp", VK_PRIOR},
                    {"PageDown", VK_NEXT}, {"Space", VK_SPACE}, {"Return", VK_RETURN}};
  for (const Entry& e : keys)
    if (name == e.Name) return e.Key;
  return 0;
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

// The handlers the gallery form refers to by name.
void AddHandlers(TEventHandlers& handlers, TForm*& form) {
  // The meter's needle follows the horizontal track bar, scaled from the
  // track bar's range to the meter's.
  handlers.Add<TNotifyEvent>("TrackBarChange", [&form](TObject* sender) {
    auto* bar = dynamic_cast<TComponent*>(sender);
    TComponent* meter = form ? form->FindComponent("Meter") : nullptr;
    std::int64_t pos = 0, lo = 0, hi = 0, mlo = 0, mhi = 0;
    if (!bar || !meter || !GetOrd(bar, "Position", pos) || !GetOrd(bar, "Min", lo) ||
        !GetOrd(bar, "Max", hi) || !GetOrd(meter, "MinValue", mlo) || !GetOrd(meter, "MaxValue", mhi) ||
        hi <= lo)
      return;
    SetOrd(meter, "Position", mlo + (pos - lo) * (mhi - mlo) / (hi - lo));
  });
  // The indicator shows the vertical track bar's level.
  handlers.Add<TNotifyEvent>("LevelChange", [&form](TObject* sender) {
    auto* bar = dynamic_cast<TComponent*>(sender);
    TComponent* ind = form ? form->FindComponent("LevelIndicator") : nullptr;
    std::int64_t pos = 0;
    if (bar && ind && GetOrd(bar, "Position", pos)) SetOrd(ind, "Position", pos);
  });
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EFileError("Cannot open form file \"" + path + "\"");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Saves the form and each of its controls as PNG files into dir.
void RenderPngs(TForm* form, const std::string& dir) {
  std::filesystem::create_directories(dir);
  Application()->ProcessMessages();
  form->PaintPending();
  Headless().SaveWindowPng(form->WindowId(), dir + "/gallery.png");
  int saved = 1;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* control = dynamic_cast<TControl*>(form->Components(i));
    if (!control || control->Name().empty() || dynamic_cast<TGalleryCaption*>(control)) continue;
    if (control->Width() <= 0 || control->Height() <= 0) continue;
    SaveControlPng(control, dir + "/" + control->Name() + ".png");
    ++saved;
  }
  std::printf("wrote %d PNG files to %s\n", saved, dir.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  TOptions opt;
  if (!ParseArgs(argc, argv, opt)) return Usage(argv[0]);
  RegisterGalleryCaption();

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

    TForm* form = nullptr;
    TEventHandlers handlers;
    AddHandlers(handlers, form);
    TReaderOptions ro;
    ro.Handlers = &handlers;
    std::string text;
    if (opt.FormFile.empty()) {
      text = GalleryFormText();
      ro.FileName = "Gallery.zfm";
    } else {
      text = ReadFile(opt.FormFile);
      ro.FileName = opt.FormFile;
      // Forms of other applications may name handlers the gallery lacks.
      ro.UnresolvedEvents = TUnresolvedEvents::KeepName;
    }
    std::unique_ptr<TComponent> root(ReadComponentText(text, nullptr, ro));
    form = dynamic_cast<TForm*>(root.get());
    if (!form) {
      std::fprintf(stderr, "zuvovez-gallery: %s: the root object is a %s, not a form\n", ro.FileName.c_str(),
                   root->ClassName().c_str());
      return 1;
    }
    Application()->SetMainForm(form);
    form->Show();

    if (!opt.PngDir.empty()) {
      Application()->ProcessMessages();
      for (TPoint p : opt.Clicks) {
        Headless().Click(form->ClientToScreen(p));
        Application()->ProcessMessages();
      }
      for (const std::string& k : opt.Keys) {
        std::uint16_t key = KeyByName(k);
        if (!key) {
          std::fprintf(stderr, "zuvovez-gallery: unknown key %s\n", k.c_str());
          return 2;
        }
        Headless().PressKey(key);
        Application()->ProcessMessages();
      }
      if (opt.RunMs > 0) Application()->AdvanceClock(opt.RunMs);
      RenderPngs(form, opt.PngDir);
      return 0;
    }
    Application()->Run();
    return 0;
  } catch (const Exception& e) {
    std::fprintf(stderr, "zuvovez-gallery: %s\n", e.what());
    return 1;
  }
}
