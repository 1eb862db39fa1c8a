/*
 * Runs a popup menu as a stack of borderless windows, one Level for each open submenu, with the
 * top level first. Each level's window events come back to HandleLevelEvent, which moves the
 * highlight, opens or closes deeper levels, or chooses an item; keys go to the deepest level. Draw
 * renders a level into its own bitmap, damage rectangles collect beside it, and PaintPending
 * presents them. The menu ends by closing all levels and setting finished_, with the chosen path
 * in choice_ or none after a dismissal. The request's own callbacks are not called here.
 */
#include "zuvovez/host/sdl/SdlPopupMenu.h"

#include <algorithm>
#include <array>

#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {

namespace {

// The classic menu metrics at 96 dpi.
constexpr int kBorder = 3;        // the raised edge and one pixel of menu colour
constexpr int kCheckColumn = 18;  // room for the check mark left of the text
constexpr int kArrowColumn = 18;  // room for the submenu arrow right of the text
constexpr int kSeparatorHeight = 9;
// Keeps a menu of short captions from becoming too narrow: the smallest window is 3 * 2 + 18 + 60
// + 18 = 102 pixels wide.
constexpr int kMinTextWidth = 60;
// Used for both measuring and drawing, so that the measured width fits the drawn caption.
constexpr unsigned kTextFlags = DT_LEFT | DT_VCENTER | DT_SINGLELINE;

bool IsSeparator(const TPopupMenuItem& item) {
  return item.Caption == "-";
}
// An item whose children are all invisible has no submenu: it gets no arrow and does not open, and
// since its Items are not empty it cannot be chosen either.
bool HasSubmenu(const TPopupMenuItem& item) {
  return !IsSeparator(item) &&
         std::any_of(item.Items.begin(), item.Items.end(), [](const TPopupMenuItem& i) { return i.Visible; });
}
// A disabled item keeps its arrow but does not open.
bool Opens(const TPopupMenuItem& item) {
  return item.Enabled && HasSubmenu(item);
}

}  // namespace

// One level's window: it forwards its events to the menu and keeps the
// level's picture, layout and highlight.
class TSdlPopupMenu::Level : public TWindowClient {
 public:
  Level(TSdlPopupMenu& menu, int index) : menu_(menu), index_(index) {}
  // Handling the event may close this level and free it, for instance when an item is chosen, so
  // nothing of the level may be used after the call.
  void HandleWindowEvent(const TWindowEvent& e) override { menu_.HandleLevelEvent(index_, e); }
  void PaintPending() override { menu_.PaintPending(); }
  bool HasPendingPaint() const override { return !Damage.empty(); }

  TWindowId Window = 0;
  // Points into the item tree held by request_, which must stay unchanged while the level is open.
  const std::vector<TPopupMenuItem>* Items = nullptr;
  std::vector<int> Path;  // of the item this level opened from (empty for the top level)
  TRect Bounds;           // on the screen
  // Holds the visible items only, separators included. Row.Index is the position in Items, which
  // differs from the position in Rows once an item is hidden.
  std::vector<Row> Rows;
  // An index into Items, not into Rows; -1 means no highlight.
  int Highlight = -1;
  bool SawPointer = false;  // a release only chooses after the pointer moved or pressed here
  TBitmap Picture;
  std::vector<TRect> Damage;

 private:
  TSdlPopupMenu& menu_;
  // The level's place in levels_. It stays valid because levels are added and removed only at the
  // end.
  int index_;
};

TSdlPopupMenu::TSdlPopupMenu(TWindowSystem& system, TPopupMenuRequest request, TWindowId owner,
                             TPoint screenSize)
    : system_(system), request_(std::move(request)), owner_(owner), screenSize_(screenSize) {
  // Must pass the member's items: the parameter has been moved from, and the level keeps a pointer
  // to the list.
  OpenLevel(request_.Items, {}, request_.Pos, false);
  // With no visible item, or when the window cannot be created, the menu is over at once and
  // nothing is chosen.
  if (levels_.empty()) finished_ = true;
}

TSdlPopupMenu::~TSdlPopupMenu() {
  // Destroys the windows through system_, so the window system must outlive the menu.
  CloseLevelsAbove(-1);
}

void TSdlPopupMenu::Dismiss() {
  CloseLevelsAbove(-1);
  choice_.reset();
  finished_ = true;
}

// --- Geometry ---

void TSdlPopupMenu::OpenLevel(const std::vector<TPopupMenuItem>& items, std::vector<int> path, TPoint pos,
                              bool besideParent) {
  // The new level takes the next free index, so the caller must first have closed everything
  // deeper than the parent. It joins levels_ only once its window exists; on an early return it is
  // simply freed and the menu stays as it was.
  auto level = std::make_unique<Level>(*this, static_cast<int>(levels_.size()));
  level->Items = &items;
  level->Path = std::move(path);
  TCanvas* canvas = level->Picture.Canvas();
  const int textHeight = canvas->TextHeight("Wg");
  // A text height of 13 gives rows of 19, and one of 10 gives the minimum of 17.
  const int rowHeight = std::max(17, textHeight + 6);
  int textWidth = kMinTextWidth;
  for (const TPopupMenuItem& item : items) {
    if (!item.Visible || IsSeparator(item)) continue;
    TRect r{0, 0, 0, 0};
    // DT_CALCRECT draws nothing and sizes r to the caption instead.
    DrawText(canvas, item.Caption, r, kTextFlags | DT_CALCRECT);
    textWidth = std::max(textWidth, r.Width());
  }
  const int width = kBorder * 2 + kCheckColumn + textWidth + kArrowColumn;
  int y = kBorder;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const TPopupMenuItem& item = items[static_cast<std::size_t>(i)];
    if (!item.Visible) continue;
    const int h = IsSeparator(item) ? kSeparatorHeight : rowHeight;
    // Hidden items take no row but still count in i: with the second of three items hidden, the
    // rows carry the indexes 0 and 2, which keeps the chosen path true to the request.
    level->Rows.push_back(Row{i, Rect(kBorder, y, width - kBorder, y + h)});
    y += h;
  }
  if (level->Rows.empty()) return;
  const int height = y + kBorder;

  // Stay on the screen: a menu that does not fit right of (or below) its
  // point opens to the left (or above) of it, as desktop menus do.
  TPoint at = pos;
  if (at.X + width > screenSize_.X) {
    // On a screen 800 wide, a level 122 wide whose parent starts at 700 goes to 700 - 122 + 3 =
    // 581, overlapping the parent by one border. A top level is instead pushed back to the
    // screen's edge, at 678.
    at.X = besideParent && !levels_.empty() ? levels_.back()->Bounds.Left - width + kBorder
                                            : screenSize_.X - width;
  }
  // A submenu is moved up just far enough to fit, while a top level opens upwards with its bottom
  // at the requested point.
  if (at.Y + height > screenSize_.Y) at.Y = besideParent ? screenSize_.Y - height : pos.Y - height;
  // Applied last, so a menu larger than the screen keeps its top left corner visible and runs off
  // the other side.
  at.X = std::max(0, at.X);
  at.Y = std::max(0, at.Y);
  level->Bounds = Bounds(at.X, at.Y, width, height);
  level->Picture.SetSize(width, height);

  TWindowParams params;
  params.Bounds = level->Bounds;
  params.Resizable = false;
  params.Popup = true;
  // The level is not in levels_ yet, so an event sent during creation finds no such level in
  // HandleLevelEvent and is ignored.
  level->Window = system_.CreateWindow(params, level.get());
  if (!level->Window) return;
  level->Damage.push_back(Rect(0, 0, width, height));
  levels_.push_back(std::move(level));
  // Draw and ShowWindow work on the entry in levels_, so the level has to be stored first. The
  // picture is ready before the window is shown and is then presented without waiting for the
  // event loop to become idle.
  Draw(static_cast<int>(levels_.size()) - 1);
  system_.ShowWindow(levels_.back()->Window, true);
  PaintPending();
}

// Keeps the levels 0 to level and closes the rest, deepest first; -1 closes them all.
void TSdlPopupMenu::CloseLevelsAbove(int level) {
  while (static_cast<int>(levels_.size()) > level + 1) {
    // The window goes before its client, so no event reaches a freed level.
    std::unique_ptr<Level> last = std::move(levels_.back());
    // Taken off the list before its window goes, so an event sent during the destruction is
    // ignored as being for an unknown level.
    levels_.pop_back();
    system_.DestroyWindow(last->Window);
  }
}

TWindowId TSdlPopupMenu::LevelWindow(int level) const {
  return level >= 0 && level < LevelCount() ? levels_[static_cast<std::size_t>(level)]->Window : 0;
}

bool TSdlPopupMenu::OwnsWindow(TWindowId window) const {
  return window &&
         std::any_of(levels_.begin(), levels_.end(), [&](const auto& l) { return l->Window == window; });
}

int TSdlPopupMenu::LevelAt(TPoint screen) const {
  // The deepest level first: a submenu may overlap its parent.
  for (int i = LevelCount() - 1; i >= 0; --i) {
    if (PtInRect(levels_[static_cast<std::size_t>(i)]->Bounds, screen)) return i;
  }
  return -1;
}

TRect TSdlPopupMenu::LevelBounds(int level) const {
  return level >= 0 && level < LevelCount() ? levels_[static_cast<std::size_t>(level)]->Bounds : TRect{};
}

// The rectangle is relative to the level's window. It is empty for an unknown level, a hidden item
// or the index -1, which SetHighlight relies on.
TRect TSdlPopupMenu::ItemRect(int level, int index) const {
  if (level < 0 || level >= LevelCount()) return {};
  for (const Row& row : levels_[static_cast<std::size_t>(level)]->Rows) {
    if (row.Index == index) return row.Rect;
  }
  return {};
}

int TSdlPopupMenu::Highlighted(int level) const {
  return level >= 0 && level < LevelCount() ? levels_[static_cast<std::size_t>(level)]->Highlight : -1;
}

const TBitmap* TSdlPopupMenu::Picture(int level) const {
  return level >= 0 && level < LevelCount() ? &levels_[static_cast<std::size_t>(level)]->Picture : nullptr;
}

// Separators are found too, so callers must check for them. The level must be open; neither this
// method nor Item checks it.
int TSdlPopupMenu::ItemAt(int level, TPoint local) const {
  for (const Row& row : levels_[static_cast<std::size_t>(level)]->Rows) {
    if (PtInRect(row.Rect, local)) return row.Index;
  }
  return -1;
}

const TPopupMenuItem* TSdlPopupMenu::Item(int level, int index) const {
  const auto& items = *levels_[static_cast<std::size_t>(level)]->Items;
  return index >= 0 && index < static_cast<int>(items.size()) ? &items[static_cast<std::size_t>(index)]
                                                              : nullptr;
}

// --- Paint ---

void TSdlPopupMenu::Draw(int level) {
  // Redraws the whole level into its bitmap but records no damage; the caller decides what has to
  // reach the screen.
  Level& l = *levels_[static_cast<std::size_t>(level)];
  TCanvas* c = l.Picture.Canvas();
  const int w = l.Picture.Width();
  const int h = l.Picture.Height();
  c->Pen()->SetStyle(psSolid);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clMenu);
  c->FillRect(Rect(0, 0, w, h));
  // The raised edge: light on the top and left, dark on the bottom and right.
  auto edge = [&](int inset, TColor light, TColor dark) {
    // Runs from the bottom left up and across to the top right in the light colour, then down and
    // back to the left in the dark one.
    c->Pen()->SetColor(light);
    c->MoveTo(inset, h - 1 - inset);
    c->LineTo(inset, inset);
    c->LineTo(w - 1 - inset, inset);
    c->Pen()->SetColor(dark);
    c->LineTo(w - 1 - inset, h - 1 - inset);
    c->LineTo(inset - 1, h - 1 - inset);
  };
  edge(0, cl3DLight, cl3DDkShadow);
  edge(1, clBtnHighlight, clBtnShadow);

  for (const Row& row : l.Rows) {
    const TPopupMenuItem& item = (*l.Items)[static_cast<std::size_t>(row.Index)];
    const TRect r = row.Rect;
    if (IsSeparator(item)) {
      // With a height of 9 the dark line lies at Top + 3 and the light one right below it, which
      // gives an engraved look.
      const int y = r.Top + kSeparatorHeight / 2 - 1;
      c->Pen()->SetColor(clBtnShadow);
      c->MoveTo(r.Left + 1, y);
      c->LineTo(r.Right - 1, y);
      c->Pen()->SetColor(clBtnHighlight);
      c->MoveTo(r.Left + 1, y + 1);
      c->LineTo(r.Right - 1, y + 1);
      continue;
    }
    const bool lit = row.Index == l.Highlight;
    // Disabled wins over highlighted: the row under the pointer gets the highlight background, but
    // its text stays grey.
    const TColor text = !item.Enabled ? clGrayText : lit ? clHighlightText : clMenuText;
    c->Brush()->SetColor(lit ? clHighlight : clMenu);
    c->FillRect(r);
    if (item.Checked) {
      // A check mark three pixels thick, 7 wide and 7 high, in the check column.
      const int x = r.Left + (kCheckColumn - 7) / 2;
      const int y = r.Top + (r.Height() - 7) / 2;
      c->Pen()->SetColor(text);
      for (int t = 0; t < 3; ++t) {
        c->MoveTo(x, y + 2 + t);
        c->LineTo(x + 2, y + 4 + t);
        c->LineTo(x + 7, y - 1 + t);
      }
    }
    if (HasSubmenu(item)) {
      // The submenu arrow: a triangle pointing right.
      const int x = r.Right - kArrowColumn / 2 - 2;
      const int y = r.Top + r.Height() / 2;
      c->Pen()->SetColor(text);
      // Each column is one pixel shorter at both ends than the one before, from y - 3 to y + 4 at
      // i = 0 down to y to y + 1 at i = 3.
      for (int i = 0; i < 4; ++i) {
        c->MoveTo(x + i, y - 3 + i);
        c->LineTo(x + i, y + 4 - i);
      }
    }
    // A clear brush lets the caption go over the row's background without filling it; the solid
    // style is set again afterwards for the next row's FillRect.
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetColor(text);
    TRect tr = Rect(r.Left + kCheckColumn, r.Top, r.Right - kArrowColumn, r.Bottom);
    DrawText(c, item.Caption, tr, kTextFlags);
    c->Brush()->SetStyle(bsSolid);
  }
}

void TSdlPopupMenu::PaintPending() {
  for (auto& l : levels_) {
    if (l->Damage.empty()) continue;
    // The list is taken out before Present, so damage added during that call is kept for the next
    // round.
    std::vector<TRect> damage = std::move(l->Damage);
    l->Damage.clear();
    TSurface s{l->Picture.Bits(), l->Picture.Width(), l->Picture.Height(), l->Picture.Stride()};
    system_.Present(l->Window, s, damage);
  }
}

bool TSdlPopupMenu::HasPendingPaint() const {
  return std::any_of(levels_.begin(), levels_.end(), [](const auto& l) { return !l->Damage.empty(); });
}

// --- Input ---

void TSdlPopupMenu::SetHighlight(int level, int index) {
  Level& l = *levels_[static_cast<std::size_t>(level)];
  // Pointer moves within one row end here and cause no redraw.
  if (index == l.Highlight) return;
  const TRect old = ItemRect(level, l.Highlight);
  l.Highlight = index;
  Draw(level);
  // Only the two rows that changed go to the screen.
  if (!IsRectEmpty(old)) l.Damage.push_back(old);
  const TRect now = ItemRect(level, index);
  if (!IsRectEmpty(now)) l.Damage.push_back(now);
}

// Opens the item's submenu, or chooses the item when it has none.
void TSdlPopupMenu::Activate(int level, int index, bool byKey) {
  const TPopupMenuItem* item = Item(level, index);
  if (!item || !item->Enabled || IsSeparator(*item)) return;
  if (!Opens(*item)) {
    // Only an item without any children is chosen; one whose children are all hidden does nothing.
    if (item->Items.empty()) Choose(level, index);
    return;
  }
  // A submenu's Path ends with the index of the item that opened it, which tells whether the open
  // level belongs to this item.
  const bool open =
      LevelCount() > level + 1 && levels_[static_cast<std::size_t>(level) + 1]->Path.back() == index;
  if (!open) {
    CloseLevelsAbove(level);
    std::vector<int> path = levels_[static_cast<std::size_t>(level)]->Path;
    path.push_back(index);
    const Level& parent = *levels_[static_cast<std::size_t>(level)];
    const TRect r = ItemRect(level, index);
    // The submenu's top is raised by its border so that its first row lines up with the item: a
    // parent at 100 and an item at 22 put the window at 119 and its first row at 122.
    OpenLevel(item->Items, std::move(path),
              Point(parent.Bounds.Right - kBorder, parent.Bounds.Top + r.Top - kBorder), true);
  }
  // Opening by key highlights the first selectable row, also when the submenu was already open.
  // The count is checked again because OpenLevel may have opened nothing.
  if (byKey && LevelCount() > level + 1) MoveHighlight(level + 1, 1, true);
}

void TSdlPopupMenu::Choose(int level, int index) {
  // The path is copied before the levels close, since closing frees the level that holds it.
  // Choosing the first item in the submenu of the third gives {2, 0}.
  std::vector<int> path = levels_[static_cast<std::size_t>(level)]->Path;
  path.push_back(index);
  CloseLevelsAbove(-1);
  choice_ = std::move(path);
  finished_ = true;
}

// Moves the highlight by one selectable row (skipping separators, wrapping
// around); fromEnd starts before the first row (step 1) or after the last.
void TSdlPopupMenu::MoveHighlight(int level, int step, bool fromEnd) {
  const Level& l = *levels_[static_cast<std::size_t>(level)];
  const int n = static_cast<int>(l.Rows.size());
  int pos = -1;
  for (int i = 0; i < n && !fromEnd; ++i) {
    if (l.Rows[static_cast<std::size_t>(i)].Index == l.Highlight) pos = i;
  }
  // Without a start row, -1 makes the first step down land on row 0, and n makes the first step up
  // land on row n - 1.
  if (pos < 0) pos = step > 0 ? -1 : n;
  // At most one full round, so a level of separators alone ends with the highlight unchanged.
  // Disabled items are not skipped.
  for (int tries = 0; tries < n; ++tries) {
    // Adding n before the second remainder keeps the result from being negative: with 5 rows, one
    // step up from row 0 gives (-1 + 5) % 5 = 4.
    pos = ((pos + step) % n + n) % n;
    const Row& row = l.Rows[static_cast<std::size_t>(pos)];
    if (!IsSeparator((*l.Items)[static_cast<std::size_t>(row.Index)])) {
      SetHighlight(level, row.Index);
      return;
    }
  }
}

void TSdlPopupMenu::HandleLevelEvent(int level, const TWindowEvent& e) {
  using K = TWindowEvent::Kind;
  if (finished_ || level < 0 || level >= LevelCount()) return;
  Level& l = *levels_[static_cast<std::size_t>(level)];
  switch (e.kind) {
    case K::MouseMove:
    // A press acts like a move: it highlights and may open a submenu, but choosing waits for the
    // release.
    case K::MouseDown: {
      l.SawPointer = true;
      const int index = ItemAt(level, e.Pos);
      const bool subOpen = LevelCount() > level + 1;
      if (index < 0) {
        // Over the edge: the highlight stays on an item whose submenu is open.
        if (!subOpen) SetHighlight(level, -1);
        return;
      }
      SetHighlight(level, index);
      const TPopupMenuItem* item = Item(level, index);
      // Closes a submenu that belongs to another item. This is needed here because an item that
      // opens nothing does not reach Activate, which would otherwise close it.
      if (subOpen && levels_[static_cast<std::size_t>(level) + 1]->Path.back() != index)
        CloseLevelsAbove(level);
      // Pointing at an item opens its submenu at once: there is no timer
      // for the usual delay, and none is needed.
      if (item && Opens(*item)) Activate(level, index, false);
      return;
    }
    case K::MouseUp: {
      const int index = ItemAt(level, e.Pos);
      if (!l.SawPointer || index < 0) return;
      const TPopupMenuItem* item = Item(level, index);
      if (item && item->Items.empty()) Activate(level, index, false);
      return;
    }
    case K::MouseLeave:
      // Only the deepest level loses its highlight; a parent keeps the item marked whose submenu
      // is open.
      if (LevelCount() == level + 1) SetHighlight(level, -1);
      return;
    case K::Expose:
      // The bitmap still holds the picture, so it only has to be presented again, not redrawn.
      l.Damage.push_back(Rect(0, 0, l.Picture.Width(), l.Picture.Height()));
      return;
    case K::KeyDown:
      HandleKey(e.Key);
      return;
    case K::Close:
      Dismiss();
      return;
    default:
      return;
  }
}

void TSdlPopupMenu::HandleKey(std::uint16_t key) {
  if (finished_ || levels_.empty()) return;
  // Keys act on the deepest level, whichever level's window received them.
  const int level = LevelCount() - 1;
  const int lit = Highlighted(level);
  switch (key) {
    case VK_DOWN:
      MoveHighlight(level, 1, false);
      break;
    case VK_UP:
      MoveHighlight(level, -1, false);
      break;
    case VK_HOME:
      MoveHighlight(level, 1, true);
      break;
    case VK_END:
      MoveHighlight(level, -1, true);
      break;
    case VK_RETURN:
    case VK_RIGHT:
      if (lit >= 0) {
        const TPopupMenuItem* item = Item(level, lit);
        // Right only opens submenus, while Return also chooses an item that has none.
        if (key != VK_RIGHT || (item && Opens(*item))) Activate(level, lit, true);
      }
      break;
    case VK_LEFT:
      // The parent's highlight was left on the item that opened the submenu, so key navigation
      // goes on from there. At the top level Left does nothing.
      if (level > 0) CloseLevelsAbove(level - 1);
      break;
    case VK_ESCAPE:
      // Escape goes back one level at a time and dismisses the menu only from the top level.
      if (level > 0) {
        CloseLevelsAbove(level - 1);
      } else {
        Dismiss();
      }
      break;
    default:
      break;
  }
}

}  // namespace zuvovez
