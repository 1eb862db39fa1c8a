#include "zuvovez/host/sdl/SdlWindowSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

#include "zuvovez/host/sdl/SdlEvents.h"

namespace zuvovez {

namespace {

// The integer factor for HiDPI screens: ZUVOVEZ_SCALE if set, else the
// display's density over 96 dpi, rounded down.
int ChooseScale() {
  if (const char* env = std::getenv("ZUVOVEZ_SCALE")) {
    int v = std::atoi(env);
    if (v >= 1 && v <= 8) return v;
  }
  float ddpi = 0;
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi >= 96.0f * 2) {
    return std::clamp(static_cast<int>(ddpi / 96.0f), 1, 4);
  }
  return 1;
}

SDL_SystemCursor SystemCursorFor(int id) {
  switch (id) {
    case -3:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case -4:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case -6:
      return SDL_SYSTEM_CURSOR_SIZENESW;
    case -7:
    case -15:
      return SDL_SYSTEM_CURSOR_SIZENS;
    case -8:
      return SDL_SYSTEM_CURSOR_SIZENWSE;
    case -9:
    case -14:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case -11:
    case -17:
      return SDL_SYSTEM_CURSOR_WAIT;
    case -13:
    case -18:
      return SDL_SYSTEM_CURSOR_NO;
    case -19:
      return SDL_SYSTEM_CURSOR_WAITARROW;
    case -21:
      return SDL_SYSTEM_CURSOR_HAND;
    case -22:
      return SDL_SYSTEM_CURSOR_SIZEALL;
    default:
      return SDL_SYSTEM_CURSOR_ARROW;
  }
}

// Clips r to the rectangle (0, 0, w, h); false when nothing is left.
bool ClipTo(TRect& r, int w, int h) {
  return IntersectRect(r, r, TRect{0, 0, w, h});
}

const bool registered =
    RegisterDisplayBackend("sdl", [] { return std::unique_ptr<TWindowSystem>(TSdlWindowSystem::Create()); });

}  // namespace

std::unique_ptr<TSdlWindowSystem> TSdlWindowSystem::Create() {
  // Only a desktop session counts as a display; without one SDL could pick a
  // console driver and take over the screen.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The window surface goes straight to the window (X11 shared memory);
  // SDL's default would put a GL renderer behind it, which costs a full
  // software render of the window for every small update.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  return std::unique_ptr<TSdlWindowSystem>(new TSdlWindowSystem());
}

TSdlWindowSystem::TSdlWindowSystem() {
  scale_ = ChooseScale();
  wakeEvent_ = SDL_RegisterEvents(1);
  SDL_StartTextInput();
}

TSdlWindowSystem::~TSdlWindowSystem() {
  popup_.reset();  // it destroys its windows through this system
  for (auto& [id, w] : windows_) {
    if (w.Texture) SDL_DestroyTexture(w.Texture);
    if (w.Renderer) SDL_DestroyRenderer(w.Renderer);
    SDL_DestroyWindow(w.Sdl);
  }
  for (auto& [key, c] : customCursors_) SDL_FreeCursor(c);
  for (auto& [key, c] : systemCursors_) SDL_FreeCursor(c);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// --- windows ---

TWindowId TSdlWindowSystem::CreateWindow(const TWindowParams& params, TWindowClient* client) {
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (params.Resizable && !params.Popup) flags |= SDL_WINDOW_RESIZABLE;
  if (params.Popup) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU | SDL_WINDOW_ALWAYS_ON_TOP;
  if (!params.Popup) {
    if (!params.Bordered) flags |= SDL_WINDOW_BORDERLESS;
    // SDL cannot hide single title-bar buttons. A framed dialog, tool
    // window or window without minimise and maximise buttons becomes a
    // utility window, which window managers frame as a secondary window
    // with a close button only. The type is fixed when the window is created.
    if (params.Bordered &&
        (params.Kind != TWindowKind::Normal || (!params.MinimizeBox && !params.MaximizeBox)))
      flags |= SDL_WINDOW_UTILITY;
  }
  int w = std::max(1, params.Bounds.Width()) * scale_;
  int h = std::max(1, params.Bounds.Height()) * scale_;
  SDL_Window* sdl = SDL_CreateWindow(params.Caption.c_str(), params.Bounds.Left * scale_,
                                     params.Bounds.Top * scale_, w, h, flags);
  if (!sdl) return 0;
  TWindowId id = SDL_GetWindowID(sdl);
  Window rec;
  rec.Sdl = sdl;
  rec.Client = client;
  if (scale_ > 1) {
    // Scaled windows draw through a texture that the renderer enlarges with
    // nearest-neighbour sampling, so pixels stay crisp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    rec.Renderer = SDL_CreateRenderer(sdl, -1, 0);
  }
  windows_[id] = rec;
  return id;
}

void TSdlWindowSystem::DestroyWindow(TWindowId window) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  // A popup menu goes with the window it was opened for.
  if (popup_ && window == popup_->Owner()) {
    ClosePopup();
    it = windows_.find(window);
    if (it == windows_.end()) return;  // the close handler destroyed it
  }
  if (it->second.Texture) SDL_DestroyTexture(it->second.Texture);
  if (it->second.Renderer) SDL_DestroyRenderer(it->second.Renderer);
  SDL_DestroyWindow(it->second.Sdl);
  windows_.erase(it);
}

void TSdlWindowSystem::ShowWindow(TWindowId window, bool visible) {
  if (Window* w = Find(window)) {
    if (visible) {
      SDL_ShowWindow(w->Sdl);
    } else {
      SDL_HideWindow(w->Sdl);
      if (popup_ && window == popup_->Owner()) ClosePopup();
    }
  }
}

void TSdlWindowSystem::SetWindowCaption(TWindowId window, const std::string& caption) {
  if (Window* w = Find(window)) SDL_SetWindowTitle(w->Sdl, caption.c_str());
}

void TSdlWindowSystem::SetWindowBounds(TWindowId window, const TRect& bounds) {
  Window* w = Find(window);
  if (!w) return;
  SDL_SetWindowPosition(w->Sdl, bounds.Left * scale_, bounds.Top * scale_);
  SDL_SetWindowSize(w->Sdl, std::max(1, bounds.Width()) * scale_, std::max(1, bounds.Height()) * scale_);
  w->Surface = nullptr;  // a resized window has a new surface
}

void TSdlWindowSystem::SetWindowFrame(TWindowId window, const TWindowParams& frame) {
  Window* w = Find(window);
  if (!w) return;
  // Resizing and the border can change on a live window; the utility type
  // chosen at creation stays.
  SDL_SetWindowResizable(w->Sdl, frame.Resizable ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowBordered(w->Sdl, frame.Bordered ? SDL_TRUE : SDL_FALSE);
}

SDL_Window* TSdlWindowSystem::NativeWindow(TWindowId window) const {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : it->second.Sdl;
}

TSdlWindowSystem::Window* TSdlWindowSystem::Find(TWindowId id) {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

TSdlWindowSystem::Window* TSdlWindowSystem::FindBySdlId(std::uint32_t sdlId) {
  return Find(sdlId);
}

// --- presenting ---

void TSdlWindowSystem::Present(TWindowId window, const TSurface& pixels, std::span<const TRect> damage) {
  Window* w = Find(window);
  if (!w || !pixels.Pixels || damage.empty()) return;
  if (w->Renderer) {
    PresentToTexture(*w, pixels, damage);
  } else {
    PresentToSurface(*w, pixels, damage);
  }
}

void TSdlWindowSystem::PresentToSurface(Window& w, const TSurface& pixels, std::span<const TRect> damage) {
  if (!w.Surface) w.Surface = SDL_GetWindowSurface(w.Sdl);
  SDL_Surface* s = w.Surface;
  if (!s) return;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  const bool sameFormat =
      s->format->format == SDL_PIXELFORMAT_RGB888 || s->format->format == SDL_PIXELFORMAT_ARGB8888;
  std::vector<SDL_Rect> rects;
  rects.reserve(damage.size());
  for (TRect r : damage) {
    if (!ClipTo(r, std::min(pixels.Width, s->w), std::min(pixels.Height, s->h))) continue;
    const TPixel* src = pixels.Pixels + static_cast<std::size_t>(r.Top) * pixels.Stride + r.Left;
    auto* dst = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(r.Top) * s->pitch +
                static_cast<std::size_t>(r.Left) * 4;
    const std::size_t rowBytes = static_cast<std::size_t>(r.Width()) * sizeof(TPixel);
    if (sameFormat) {
      for (int y = r.Top; y < r.Bottom; ++y) {
        std::memcpy(dst, src, rowBytes);
        src += pixels.Stride;
        dst += s->pitch;
      }
    } else {
      SDL_ConvertPixels(r.Width(), r.Height(), SDL_PIXELFORMAT_RGB888, src,
                        pixels.Stride * static_cast<int>(sizeof(TPixel)), s->format->format,
                        static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(r.Top) * s->pitch +
                            static_cast<std::size_t>(r.Left) * s->format->BytesPerPixel,
                        s->pitch);
    }
    bytesUploaded_ += rowBytes * static_cast<std::size_t>(r.Height());
    rects.push_back(SDL_Rect{r.Left, r.Top, r.Width(), r.Height()});
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  if (!rects.empty()) SDL_UpdateWindowSurfaceRects(w.Sdl, rects.data(), static_cast<int>(rects.size()));
}

void TSdlWindowSystem::PresentToTexture(Window& w, const TSurface& pixels, std::span<const TRect> damage) {
  if (!w.Texture || w.TextureW != pixels.Width || w.TextureH != pixels.Height) {
    if (w.Texture) SDL_DestroyTexture(w.Texture);
    w.Texture = SDL_CreateTexture(w.Renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                  pixels.Width, pixels.Height);
    w.TextureW = pixels.Width;
    w.TextureH = pixels.Height;
    if (!w.Texture) return;
    // A new texture has undefined contents: upload everything once.
    SDL_UpdateTexture(w.Texture, nullptr, pixels.Pixels, pixels.Stride * static_cast<int>(sizeof(TPixel)));
    bytesUploaded_ += static_cast<std::uint64_t>(pixels.Width) * pixels.Height * sizeof(TPixel);
  } else {
    for (TRect r : damage) {
      if (!ClipTo(r, pixels.Width, pixels.Height)) continue;
      SDL_Rect sr{r.Left, r.Top, r.Width(), r.Height()};
      const TPixel* src = pixels.Pixels + static_cast<std::size_t>(r.Top) * pixels.Stride + r.Left;
      SDL_UpdateTexture(w.Texture, &sr, src, pixels.Stride * static_cast<int>(sizeof(TPixel)));
      bytesUploaded_ += static_cast<std::uint64_t>(r.Width()) * r.Height() * sizeof(TPixel);
    }
  }
  SDL_RenderCopy(w.Renderer, w.Texture, nullptr, nullptr);
  SDL_RenderPresent(w.Renderer);
}

// --- time ---

std::int64_t TSdlWindowSystem::MonotonicMs() {
  return static_cast<std::int64_t>(SDL_GetTicks64());
}

double TSdlWindowSystem::Now() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  // Local time as days since 1899-12-30: the Unix epoch is day 25569.
  double days = static_cast<double>(t + local.tm_gmtoff) / 86400.0 + 25569.0;
  return days + static_cast<double>(ms) / 86400000.0;
}

// --- the event loop ---

bool TSdlWindowSystem::WaitAndDispatch(int timeoutMs) {
  SDL_Event e;
  int got = 0;
  if (timeoutMs < 0) {
    got = SDL_WaitEvent(&e);
  } else if (timeoutMs == 0) {
    got = SDL_PollEvent(&e);
  } else {
    got = SDL_WaitEventTimeout(&e, timeoutMs);
  }
  if (!got) return false;
  bool delivered = false;
  do {
    if (e.type == wakeEvent_) continue;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      if (Window* w = FindBySdlId(e.window.windowID)) w->Surface = nullptr;
    }
    auto t = TranslateSdlEvent(e, scale_);
    if (!t) continue;
    if (swallowRelease_ && t->Event.kind == TWindowEvent::Kind::MouseUp &&
        !(popup_ && popup_->OwnsWindow(t->WindowId))) {
      swallowRelease_ = false;
      continue;
    }
    if (swallowKeyUp_ && t->Event.kind == TWindowEvent::Kind::KeyUp && t->Event.Key == swallowKeyUp_) {
      swallowKeyUp_ = 0;
      continue;
    }
    if (popup_ && RouteToPopup(t->WindowId, t->Event)) {
      delivered = true;
      FinishPopup();
      continue;
    }
    // Look the window up for every event: a handler may have destroyed it.
    if (Window* w = FindBySdlId(t->WindowId); w && w->Client) {
      struct Dispatching {
        TWindowId& slot;
        TWindowId old;
        Dispatching(TWindowId& s, TWindowId id) : slot(s), old(s) { slot = id; }
        ~Dispatching() { slot = old; }
      } dispatching(dispatching_, t->WindowId);
      w->Client->HandleWindowEvent(t->Event);
      delivered = true;
    }
    FinishPopup();
  } while (SDL_PollEvent(&e));
  // A menu repaints at once even when no application loop paints its clients.
  if (popup_) popup_->PaintPending();
  return delivered;
}

void TSdlWindowSystem::Wake() {
  SDL_Event e{};
  e.type = wakeEvent_;
  SDL_PushEvent(&e);
}

// --- clipboard ---

void TSdlWindowSystem::SetClipboardText(const std::string& text) {
  SDL_SetClipboardText(text.c_str());
}

std::string TSdlWindowSystem::ClipboardText() {
  if (!SDL_HasClipboardText()) return {};
  char* raw = SDL_GetClipboardText();
  if (!raw) return {};
  std::string text(raw);
  SDL_free(raw);
  return text;
}

// --- popup menus ---

void TSdlWindowSystem::ShowPopupMenu(const TPopupMenuRequest& request) {
  ClosePopup();
  // The owner is the window whose event opened the menu, else the one with
  // the keyboard.
  TWindowId owner = dispatching_;
  if (!owner) {
    if (SDL_Window* focus = SDL_GetKeyboardFocus()) owner = SDL_GetWindowID(focus);
  }
  popup_ = std::make_unique<TSdlPopupMenu>(*this, request, owner, ScreenSize());
  if (popup_->Finished()) ClosePopup();
}

void TSdlWindowSystem::ClosePopup() {
  if (!popup_) return;
  std::unique_ptr<TSdlPopupMenu> menu = std::move(popup_);
  auto closed = menu->TakeClosed();
  menu.reset();
  if (closed) closed();
}

bool TSdlWindowSystem::RouteToPopup(const TWindowId window, const TWindowEvent& e) {
  using K = TWindowEvent::Kind;
  const bool own = popup_->OwnsWindow(window);
  switch (e.kind) {
    case K::KeyDown:
      popup_->HandleKey(e.Key);
      if (popup_->Finished()) swallowKeyUp_ = e.Key;
      return true;
    case K::KeyUp:
    case K::Char:
      return true;
    case K::FocusOut: {
      // Focus moving into the menu keeps it open; anywhere else closes it.
      SDL_Window* focus = SDL_GetKeyboardFocus();
      if (!focus || !popup_->OwnsWindow(SDL_GetWindowID(focus))) popup_->Dismiss();
      return own;
    }
    case K::MouseWheel:
      return true;
    case K::MouseMove:
    case K::MouseDown:
    case K::MouseUp: {
      if (own) return false;
      // A window that holds the pointer since a press reports positions over
      // the menu in its own coordinates: hand those to the menu.
      Window* w = Find(window);
      if (!w) return false;
      int wx = 0, wy = 0;
      SDL_GetWindowPosition(w->Sdl, &wx, &wy);
      const TPoint screen{wx / scale_ + e.Pos.X, wy / scale_ + e.Pos.Y};
      const int level = popup_->LevelAt(screen);
      if (level >= 0) {
        TWindowEvent local = e;
        const TRect b = popup_->LevelBounds(level);
        local.Pos = {screen.X - b.Left, screen.Y - b.Top};
        popup_->HandleLevelEvent(level, local);
        // The window still hears the release of its own press.
        return e.kind != K::MouseUp;
      }
      if (e.kind == K::MouseDown) {
        // A press outside closes the menu and does nothing else.
        popup_->Dismiss();
        swallowRelease_ = true;
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

void TSdlWindowSystem::FinishPopup() {
  if (!popup_ || !popup_->Finished()) return;
  std::unique_ptr<TSdlPopupMenu> menu = std::move(popup_);
  auto choose = menu->TakeChoose();
  auto closed = menu->TakeClosed();
  std::optional<std::vector<int>> choice = menu->Choice();
  menu.reset();
  // The menu is gone before the handlers run: they may open another one.
  if (choose && choice) choose(*choice);
  if (closed) closed();
}

// --- the pointer ---

TPoint TSdlWindowSystem::CursorPos() {
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  return {x / scale_, y / scale_};
}

void TSdlWindowSystem::SetCursorPos(TPoint p) {
  SDL_WarpMouseGlobal(p.X * scale_, p.Y * scale_);
}

void TSdlWindowSystem::ClipCursor(const TRect* screenRect) {
  for (auto& [id, w] : windows_) {
    if (!screenRect) {
      SDL_SetWindowMouseRect(w.Sdl, nullptr);
      continue;
    }
    // SDL confines the pointer per window, in window coordinates: confine
    // it in the window that has the mouse or the keyboard.
    if (SDL_GetMouseFocus() != w.Sdl && SDL_GetKeyboardFocus() != w.Sdl) continue;
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(w.Sdl, &wx, &wy);
    SDL_Rect r{screenRect->Left * scale_ - wx, screenRect->Top * scale_ - wy, screenRect->Width() * scale_,
               screenRect->Height() * scale_};
    if (r.w > 0 && r.h > 0) SDL_SetWindowMouseRect(w.Sdl, &r);
  }
}

void TSdlWindowSystem::SetCursorShape(TWindowId /*window*/, const TCursorShape& shape) {
  SDL_Cursor* cursor = nullptr;
  if (!shape.Argb) {
    if (shape.SystemId == -1) {
      SDL_ShowCursor(SDL_DISABLE);
      return;
    }
    auto& slot = systemCursors_[shape.SystemId];
    if (!slot) slot = SDL_CreateSystemCursor(SystemCursorFor(shape.SystemId));
    cursor = slot;
  } else {
    auto& slot = customCursors_[shape.Argb];
    if (!slot) {
      SDL_Surface* s =
          SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(shape.Argb), shape.Width,
                                             shape.Height, 32, shape.Width * 4, SDL_PIXELFORMAT_ARGB8888);
      if (s) {
        slot = SDL_CreateColorCursor(s, shape.HotX, shape.HotY);
        SDL_FreeSurface(s);
      }
    }
    cursor = slot;
  }
  SDL_ShowCursor(SDL_ENABLE);
  if (cursor && SDL_GetCursor() != cursor) SDL_SetCursor(cursor);
}

TPoint TSdlWindowSystem::ScreenSize() {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {1024, 768};
  return {mode.w / scale_, mode.h / scale_};
}

}  // namespace zuvovez
