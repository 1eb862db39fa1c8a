/*
 * Keeps a table of cursor shapes keyed by number, applies a cursor override to the forms' windows,
 * and answers questions about the screen and its forms. Both loaders turn their source into a
 * temporary ARGB buffer and hand it to SetCursors, which copies the pixels into the table. Lookups
 * go through Cursors, which falls back to a default shape for an unknown number. Forms are not
 * stored here: FormList filters the current window clients at each call.
 */
#include "zuvovez/host/controls/Screen.h"

#include <algorithm>
#include <memory>

#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Resources.h"

namespace zuvovez {

namespace {

// Swaps the red and blue ends and sets full alpha: 0x00112233 has r = 0x33, g = 0x22, b = 0x11 and
// gives 0xFF332211.
std::uint32_t OpaqueArgb(TColor rgb) {
  // TColor is $00BBGGRR; the cursor wants 0xAARRGGBB.
  const std::uint32_t r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Has static lifetime because Cursors returns a reference to it for an index without an entry.
const TCursorShape kDefaultShape{};

}  // namespace

TScreen::TScreen(TComponent* owner) : TComponent(owner) {
  // Counts down because the system shapes are numbered from 0 to -22. These entries hold no
  // pixels, just the SystemId.
  for (int id = crDefault; id >= crSizeAll; --id) {
    TCursorShape s;
    s.SystemId = id;
    cursors_[id].Shape = s;
  }
}

TScreen::~TScreen() = default;

// --- Cursors ---

const TCursorShape& TScreen::Cursors(TCursor index) const {
  auto it = cursors_.find(index);
  return it == cursors_.end() ? kDefaultShape : it->second.Shape;
}

bool TScreen::HasCursor(TCursor index) const {
  return cursors_.count(index) != 0;
}

void TScreen::SetCursors(TCursor index, const TCursorShape& shape) {
  Entry e;
  e.Shape = shape;
  if (shape.Argb) {
    // Thrown before the table is touched, so a rejected image leaves the earlier entry as it was.
    if (shape.Width <= 0 || shape.Height <= 0 || shape.Width > 256 || shape.Height > 256)
      throw EInvalidGraphic("Cursor images are 1 to 256 pixels on a side");
    e.Argb.assign(shape.Argb, shape.Argb + static_cast<std::size_t>(shape.Width) * shape.Height);
    // The hot spot is forced inside the image: at a width of 32, a HotX of 40 becomes 31 and -1
    // becomes 0.
    e.Shape.HotX = std::clamp(shape.HotX, 0, shape.Width - 1);
    e.Shape.HotY = std::clamp(shape.HotY, 0, shape.Height - 1);
  }
  Entry& slot = cursors_[index];
  slot = std::move(e);
  // Until here Shape.Argb still points at the caller's buffer. It is moved to the entry's own
  // copy, which stays put when other map entries are added.
  if (!slot.Argb.empty()) slot.Shape.Argb = slot.Argb.data();
  // A window that shows this entry must show the new shape.
  if (cursor_ == index) SetCursor(cursor_);
}

void TScreen::LoadCursorFromResource(TCursor index, const std::string& name) {
  const TResourceImage* res = FindResource(name);
  if (!res || res->Kind != TResourceKind::Cursor)
    throw EResNotFound("Cursor resource " + name + " not found");
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(res->Width) * res->Height);
  for (std::size_t i = 0; i < argb.size(); ++i) {
    const TColor c = res->Pixels[i];
    // A screen-inverting pixel cannot be expressed in ARGB; it shows black,
    // which is what inversion gives over the light backgrounds of forms.
    argb[i] = c == kResTransparent ? 0u : c == kResInvert ? 0xFF000000u : OpaqueArgb(c);
  }
  TCursorShape s;
  s.Width = res->Width;
  s.Height = res->Height;
  // Points into a local vector; this works because SetCursors copies the pixels before it returns.
  s.Argb = argb.data();
  s.HotX = res->HotX;
  s.HotY = res->HotY;
  SetCursors(index, s);
}

void TScreen::LoadCursorFromBitmaps(TCursor index, const TBitmap& image, const TBitmap* mask, int hotX,
                                    int hotY, TColor transparentColor) {
  if (image.Empty()) throw EInvalidGraphic("A cursor needs a non-empty image");
  if (mask && (mask->Width() != image.Width() || mask->Height() != image.Height()))
    throw EInvalidGraphic("A cursor's mask must have the size of its image");
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(image.Width()) * image.Height());
  // clNone is kept unconverted so that the loop can still recognise it as "no transparent colour".
  const TColor key = transparentColor == clNone ? clNone : ColorToRGB(transparentColor);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const TColor c = image.GetPixelColor(x, y);
      // A mask decides alone: transparentColor is not consulted when one is given.
      bool clear = mask ? mask->GetPixelColor(x, y) == clWhite : (key != clNone && c == key);
      argb[static_cast<std::size_t>(y) * image.Width() + x] = clear ? 0u : OpaqueArgb(c);
    }
  }
  TCursorShape s;
  s.Width = image.Width();
  s.Height = image.Height();
  s.Argb = argb.data();
  s.HotX = hotX;
  s.HotY = hotY;
  SetCursors(index, s);
}

void TScreen::SetCursor(TCursor value) {
  cursor_ = value;
  // The override reaches every window at once; without one, each form shows
  // its controls' cursors again at the next pointer move.
  for (TForm* f : FormList()) {
    // A form without a window has nothing to update yet and is skipped.
    if (f->WindowId()) WindowSystem().SetCursorShape(f->WindowId(), Cursors(value));
  }
}

const TCursorShape& TScreen::CursorShape(TCursor control) const {
  // crDefault doubles as "no override", so it cannot itself be forced over the controls' own
  // cursors.
  return Cursors(cursor_ != crDefault ? cursor_ : control);
}

// --- Screen ---

int TScreen::Width() const {
  return WindowSystem().ScreenSize().X;
}
int TScreen::Height() const {
  return WindowSystem().ScreenSize().Y;
}

// --- Forms ---

std::vector<TForm*> TScreen::FormList() const {
  std::vector<TForm*> forms;
  for (TWindowClient* c : WindowClients()) {
    if (auto* f = dynamic_cast<TForm*>(c)) forms.push_back(f);
  }
  return forms;
}

int TScreen::FormCount() const {
  return static_cast<int>(FormList().size());
}

TForm* TScreen::Forms(int index) const {
  // One snapshot serves both the range check and the access, so the two cannot disagree.
  const std::vector<TForm*> forms = FormList();
  if (index < 0 || index >= static_cast<int>(forms.size()))
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return forms[static_cast<std::size_t>(index)];
}

TForm* TScreen::ActiveForm() const {
  return TForm::ActiveForm();
}

// --- The global object ---

TScreen* Screen() {
  static std::unique_ptr<TScreen> screen = std::make_unique<TScreen>(nullptr);
  return screen.get();
}

}  // namespace zuvovez
