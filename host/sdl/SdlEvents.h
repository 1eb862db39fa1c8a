// Translation of SDL events into the framework's window events. Kept apart
// from the window system so that it can be tested without a display.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "zuvovez/host/platform/Input.h"

namespace zuvovez {

// The framework's virtual-key code for an SDL key, or 0 for none.
std::uint16_t SdlKeyToVirtualKey(SDL_Keycode key);
TShiftState SdlModifiersToShift(std::uint16_t mod);
TShiftState SdlButtonsToShift(std::uint32_t buttons);

struct TTranslatedEvent {
  std::uint32_t WindowId = 0;  // SDL's window id
  TWindowEvent Event;
};

// Translates one SDL event. Mouse positions are divided by `scale` (the
// integer factor of a HiDPI window) to framework pixels. Events the
// framework does not use give no result.
std::optional<TTranslatedEvent> TranslateSdlEvent(const SDL_Event& e, int scale);

}  // namespace zuvovez
