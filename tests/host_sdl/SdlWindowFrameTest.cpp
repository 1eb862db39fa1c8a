// How the SDL backend frames a form's window: the window flags that each
// border style and set of title-bar buttons gives at creation, under SDL's
// offscreen video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/sdl/SdlWindowSystem.h"

namespace zuvovez {
namespace {

class NullClient : public TWindowClient {
 public:
  void HandleWindowEvent(const TWindowEvent&) override {}
};

TEST(SdlWindowFrame, BorderStylesBecomeWindowFlags) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("ZUVOVEZ_SCALE", "1", 1);
  auto ws = TSdlWindowSystem::Create();
  if (!ws) GTEST_SKIP() << "SDL offscreen driver unavailable: " << SDL_GetError();
  using S = TFormBorderStyle;
  struct Case {
    S Style;
    TBorderIcons Icons;
    bool Resizable, Borderless, Utility;
  };
  const TBorderIcons all{biSystemMenu, biMinimize, biMaximize};
  const Case cases[] = {
      {S::bsSizeable, all, true, false, false},
      {S::bsSingle, all, false, false, false},
      // No minimise or maximise button: SDL offers only the utility type.
      {S::bsSingle, {biSystemMenu}, false, false, true},
      {S::bsDialog, all, false, false, true},
      {S::bsSizeToolWin, all, true, false, true},
      {S::bsNone, all, false, true, false},
  };
  NullClient client;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Style));
    TForm form(nullptr);
    form.SetBorderStyle(c.Style);
    form.SetBorderIcons(c.Icons);
    TWindowParams params = form.WindowFrame();
    params.Caption = "frame";
    params.Bounds = Bounds(0, 0, 64, 48);
    const TWindowId id = ws->CreateWindow(params, &client);
    ASSERT_NE(id, 0u);
    const Uint32 flags = SDL_GetWindowFlags(ws->NativeWindow(id));
    EXPECT_EQ((flags & SDL_WINDOW_RESIZABLE) != 0, c.Resizable);
    EXPECT_EQ((flags & SDL_WINDOW_BORDERLESS) != 0, c.Borderless);
    EXPECT_EQ((flags & SDL_WINDOW_UTILITY) != 0, c.Utility);
    ws->DestroyWindow(id);
  }
}

}  // namespace
}  // namespace zuvovez
