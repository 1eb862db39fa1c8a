/*
 * Picks one tray service on first demand and keeps it, together with its polling timer, in a
 * shared State. Backends register named factories, Choose tries them, and TrayService remembers
 * the outcome, even a null one, until SetTrayService or ResetTrayService changes it. An installed
 * service that needs polling calls SetPumping, which starts or drops a timer that calls Dispatch.
 */
#include "zuvovez/host/controls/TrayService.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include "zuvovez/host/controls/HeadlessTrayService.h"
#include "zuvovez/host/controls/Icon.h"
#include "zuvovez/host/controls/Timer.h"
#include "zuvovez/host/controls/TimerQueue.h"
#include "zuvovez/host/platform/WindowSystem.h"

namespace zuvovez {

namespace {

struct Backend {
  std::string Name;
  TTrayBackendFactory Factory;
};

// A function-local static, so backends that register during static initialisation find the vector
// already constructed.
std::vector<Backend>& Backends() {
  static std::vector<Backend> backends;
  return backends;
}

// Chosen is separate from Service because null is a valid outcome. Pump is declared last and so
// destroyed first, before the service that its handler points to.
struct State {
  std::unique_ptr<TTrayService> Service;
  bool Chosen = false;
  // Dispatches a polling service from the event loop while it shows icons.
  std::unique_ptr<TTimer> Pump;
};

State& Current() {
  // The timer queue is made first so that it outlives the pump at exit.
  TimerQueue();
  static State state;
  return state;
}

// Not cleared by ResetTrayService, so a later failed choice stays silent.
bool warned = false;

void WarnOnce(const std::string& why) {
  if (warned) return;
  warned = true;
  std::fprintf(stderr, "zuvovez: %s; tray icons are not shown\n", why.c_str());
}

// An exception or an empty factory counts as "not available", which lets the search go on with the
// next candidate.
std::unique_ptr<TTrayService> TryBackend(const Backend& b, bool preferred) {
  try {
    return b.Factory ? b.Factory(preferred) : nullptr;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zuvovez: the %s tray failed to open: %s\n", b.Name.c_str(), e.what());
    return nullptr;
  }
}

std::unique_ptr<TTrayService> Choose() {
  const char* forced = std::getenv("ZUVOVEZ_TRAY");
  const std::string name = forced ? forced : "";
  if (name == "headless") return std::make_unique<THeadlessTrayService>();
  if (name == "none") {
    WarnOnce("ZUVOVEZ_TRAY is \"none\"");
    return nullptr;
  }
  if (!name.empty()) {
    for (const Backend& b : Backends()) {
      if (b.Name != name) continue;
      // A backend named explicitly gets both passes at once, and its failure ends the search
      // without trying another.
      for (bool preferred : {true, false}) {
        if (auto s = TryBackend(b, preferred)) return s;
      }
      WarnOnce("the " + name + " tray is not available on this desktop");
      return nullptr;
    }
    WarnOnce("no tray named \"" + name + "\" is compiled in");
    return nullptr;
  }
  // Without a display there is no desktop either: the tray is headless too,
  // so that what a test shows in the tray can be seen.
  if (WindowSystem().Name() == "headless") return std::make_unique<THeadlessTrayService>();
  // The pass is the outer loop: if A can only wait and B is running, A declines the first pass and
  // B is chosen before A is asked again.
  for (bool preferred : {true, false}) {
    for (const Backend& b : Backends()) {
      if (auto s = TryBackend(b, preferred)) return s;
    }
  }
  WarnOnce("no notification area (StatusNotifierItem watcher or system tray) was found");
  return nullptr;
}

}  // namespace

TTrayImage TrayImageOf(const TIcon& icon) {
  TTrayImage image;
  const TBitmap& bitmap = *icon.Image();
  const TBitmap& mask = *icon.MaskBitmap();
  image.Width = bitmap.Width();
  image.Height = bitmap.Height();
  image.Argb.reserve(static_cast<std::size_t>(image.Width) * image.Height);
  // An icon without a mask comes out fully opaque.
  const bool masked = !mask.Empty();
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      const TColor c = bitmap.GetPixelColor(x, y);
      if (masked && mask.GetPixelColor(x, y) == clWhite) {
        image.Argb.push_back(0);
        continue;
      }
      image.Argb.push_back(0xFF000000u | static_cast<std::uint32_t>(GetRValue(c)) << 16 |
                           static_cast<std::uint32_t>(GetGValue(c)) << 8 |
                           static_cast<std::uint32_t>(GetBValue(c)));
    }
  }
  return image;
}

bool RegisterTrayBackend(const std::string& name, TTrayBackendFactory factory) {
  Backends().push_back({name, std::move(factory)});
  // The result lets a backend register from the initialiser of a static variable.
  return true;
}

TTrayService* TrayService() {
  State& s = Current();
  if (!s.Chosen) {
    // Set before Choose runs, so a nested call from a factory returns null instead of choosing
    // again.
    s.Chosen = true;
    s.Service = Choose();
  }
  return s.Service.get();
}

void SetTrayService(std::unique_ptr<TTrayService> service) {
  State& s = Current();
  // The pump goes first because its handler holds a plain pointer to the old service.
  s.Pump.reset();
  s.Service = std::move(service);
  s.Chosen = true;
}

void ResetTrayService() {
  State& s = Current();
  s.Pump.reset();
  s.Service.reset();
  s.Chosen = false;
}

void TTrayService::SetPumping(bool on) {
  State& s = Current();
  if (s.Service.get() != this) return;  // a service that is not installed is dispatched by its owner
  if (!on || PollIntervalMs() <= 0) {
    // This can run inside a Dispatch that the pump itself started; TTimer::Timer calls a copy of
    // the handler, so the timer may go meanwhile.
    s.Pump.reset();
    return;
  }
  // A running pump is kept, so repeated calls do not restart its interval.
  if (s.Pump) return;
  s.Pump = std::make_unique<TTimer>(nullptr);
  s.Pump->SetInterval(PollIntervalMs());
  s.Pump->OnTimer = [this](TObject*) { Dispatch(); };
}

}  // namespace zuvovez
