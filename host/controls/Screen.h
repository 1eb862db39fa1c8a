// TScreen: what the application knows about the screen: its size and
// resolution, the forms, the active form and the table of cursor shapes
// that controls name by number in their Cursor property.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "zuvovez/host/controls/ControlTypes.h"
#include "zuvovez/host/core/Component.h"
#include "zuvovez/host/platform/WindowSystem.h"

namespace zuvovez {

class TBitmap;
class TForm;

class TScreen : public TComponent {
 public:
  explicit TScreen(TComponent* owner = nullptr);
  ~TScreen() override;

  // --- Cursors ---
  // The shape registered under an index. The standard numbers crDefault
  // (0) .. crSizeAll (-22) are the system's shapes; positive numbers are
  // the application's own. An index without an entry gives the default
  // arrow.
  const TCursorShape& Cursors(TCursor index) const;
  // Registers a shape; its pixels are copied, so the caller's buffer may go.
  // A shape without pixels stands for the system shape in SystemId.
  void SetCursors(TCursor index, const TCursorShape& shape);
  // Registers a cursor image of the library's resources ("HANDCUR"):
  // EResNotFound when there is no cursor of that name.
  void LoadCursorFromResource(TCursor index, const std::string& name);
  // Registers a cursor made of a colour image and a mask of the same size:
  // white mask pixels are transparent, black ones show the image. Without a
  // mask, the image's pixels of transparentColor are transparent (clNone:
  // every pixel shows).
  void LoadCursorFromBitmaps(TCursor index, const TBitmap& image, const TBitmap* mask, int hotX, int hotY,
                             TColor transparentColor = clNone);
  bool HasCursor(TCursor index) const;

  // A cursor that overrides every control's (crHourGlass while busy);
  // crDefault lets the controls' own cursors show again.
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor value);
  // The shape a window shows for a control whose Cursor is `control`: the
  // override when one is set, else the control's entry.
  const TCursorShape& CursorShape(TCursor control) const;

  // --- Screen ---
  int Width() const;
  int Height() const;
  int PixelsPerInch() const { return 96; }

  // --- Forms ---
  // Every form that exists, in order of creation.
  int FormCount() const;
  TForm* Forms(int index) const;  // EListError outside 0 .. FormCount-1
  // The form that has the keyboard, or nullptr.
  TForm* ActiveForm() const;

 private:
  struct Entry {
    TCursorShape Shape;
    std::vector<std::uint32_t> Argb;
  };
  std::vector<TForm*> FormList() const;

  std::map<TCursor, Entry> cursors_;
  TCursor cursor_ = crDefault;
};

// The screen object, created on first use.
TScreen* Screen();

}  // namespace zuvovez
