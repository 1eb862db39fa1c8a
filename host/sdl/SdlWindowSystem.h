// The SDL2 display backend: one SDL window per top-level form, pixels
// presented through the window surface (or a streaming texture when a HiDPI
// screen needs integer scaling), input translated to window events, and the
// event loop's waiting done by SDL_WaitEventTimeout.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>

#include "zuvovez/host/platform/WindowSystem.h"
#include "zuvovez/host/sdl/SdlPopupMenu.h"

namespace zuvovez {

class TSdlWindowSystem : public TWindowSystem {
 public:
  // Use Create(): it fails softly (nullptr) when no display can be opened.
  static std::unique_ptr<TSdlWindowSystem> Create();
  ~TSdlWindowSystem() override;

  std::string Name() const override { return "sdl"; }

  TWindowId CreateWindow(const TWindowParams& params, TWindowClient* client) override;
  void DestroyWindow(TWindowId window) override;
  void ShowWindow(TWindowId window, bool visible) override;
  void SetWindowCaption(TWindowId window, const std::string& caption) override;
  void SetWindowBounds(TWindowId window, const TRect& bounds) override;
  void SetWindowFrame(TWindowId window, const TWindowParams& frame) override;
  void Present(TWindowId window, const TSurface& pixels, std::span<const TRect> damage) override;

  std::int64_t MonotonicMs() override;
  double Now() override;

  bool WaitAndDispatch(int timeoutMs) override;
  void Wake() override;

  TPoint CursorPos() override;
  void SetCursorPos(TPoint p) override;
  void ClipCursor(const TRect* screenRect) override;
  void SetCursorShape(TWindowId window, const TCursorShape& shape) override;
  TPoint ScreenSize() override;

  // Opens the menu as a window of its own (closing one that is open). While
  // it is open it has the keyboard; a press outside it, Escape or the loss
  // of the application's focus closes it without a choice.
  void ShowPopupMenu(const TPopupMenuRequest& request) override;

  // The desktop's clipboard (SDL_SetClipboardText, SDL_GetClipboardText).
  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override;
  // The open popup menu, or nullptr (for tests).
  TSdlPopupMenu* OpenPopupMenu() const { return popup_.get(); }

  // The integer factor between framework pixels and screen pixels.
  int Scale() const { return scale_; }
  // Bytes copied to window surfaces or textures so far (for tests of the
  // damage-only upload).
  std::uint64_t BytesUploaded() const { return bytesUploaded_; }
  SDL_Window* NativeWindow(TWindowId window) const;

 private:
  struct Window {
    SDL_Window* Sdl = nullptr;
    TWindowClient* Client = nullptr;
    SDL_Surface* Surface = nullptr;    // the window surface, refetched after a resize
    SDL_Renderer* Renderer = nullptr;  // only when scaling
    SDL_Texture* Texture = nullptr;
    int TextureW = 0;
    int TextureH = 0;
  };

  TSdlWindowSystem();
  Window* Find(TWindowId id);
  Window* FindBySdlId(std::uint32_t sdlId);
  void Dispatch(const SDL_Event& e);
  void PresentToSurface(Window& w, const TSurface& pixels, std::span<const TRect> damage);
  void PresentToTexture(Window& w, const TSurface& pixels, std::span<const TRect> damage);
  // Input of other windows while a popup menu is open; true when the menu
  // took the event.
  bool RouteToPopup(const TWindowId window, const TWindowEvent& e);
  // Closes a finished popup menu and reports its choice.
  void FinishPopup();
  // Closes the open popup menu without a choice and reports that it closed.
  void ClosePopup();

  std::map<TWindowId, Window> windows_;
  int scale_ = 1;
  std::uint32_t wakeEvent_ = 0;
  std::uint64_t bytesUploaded_ = 0;
  std::map<const std::uint32_t*, SDL_Cursor*> customCursors_;
  std::map<int, SDL_Cursor*> systemCursors_;
  std::unique_ptr<TSdlPopupMenu> popup_;
  TWindowId dispatching_ = 0;       // the window whose event is being delivered
  bool swallowRelease_ = false;     // the release of a press that closed a popup menu
  std::uint16_t swallowKeyUp_ = 0;  // the release of a key that closed a popup menu
};

}  // namespace zuvovez
