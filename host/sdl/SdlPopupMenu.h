// An open popup menu of the SDL backend: one small borderless window per open
// level (the menu, and the submenu opened from its highlighted item, and so
// on), drawn with the framework's canvas and text and presented through the
// window system like a form's pixels.
//
// The menu copies the captions and states it shows and never touches the
// framework's menu objects: a menu destroyed while open leaves nothing
// dangling, and its choice simply finds no item. The window system routes
// the keyboard to the open menu, tells it about presses outside and focus
// loss, and closes it once Finished() is true, calling the request's Choose
// with the chosen path when there is one.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/platform/WindowSystem.h"

namespace zuvovez {

class TSdlPopupMenu {
 public:
  // Opens the top level at request.Pos (moved to stay on a screen of the
  // given size). Shows nothing when the request has no visible item; the
  // menu is then finished at once.
  TSdlPopupMenu(TWindowSystem& system, TPopupMenuRequest request, TWindowId owner, TPoint screenSize);
  ~TSdlPopupMenu();  // destroys the windows
  TSdlPopupMenu(const TSdlPopupMenu&) = delete;
  TSdlPopupMenu& operator=(const TSdlPopupMenu&) = delete;

  // --- State ---
  // The window that was active when the menu opened (0 when none).
  TWindowId Owner() const { return owner_; }
  // True once an item was chosen or the menu was dismissed.
  bool Finished() const { return finished_; }
  // The chosen item's path (indexes from the top level down), or nothing
  // when the menu was dismissed.
  const std::optional<std::vector<int>>& Choice() const { return choice_; }
  // The request's callback, moved out (the window system calls it after
  // closing the menu).
  std::function<void(const std::vector<int>&)> TakeChoose() { return std::move(request_.Choose); }
  std::function<void()> TakeClosed() { return std::move(request_.Closed); }
  // Closes every level without a choice.
  void Dismiss();

  // --- Geometry ---
  int LevelCount() const { return static_cast<int>(levels_.size()); }
  TWindowId LevelWindow(int level) const;
  bool OwnsWindow(TWindowId window) const;
  // The level whose window contains the screen point, or -1.
  int LevelAt(TPoint screen) const;
  TRect LevelBounds(int level) const;  // screen rectangle of a level's window
  // The rectangle of the item with the given index (into the level's item
  // list, counting invisible items) in the level window's coordinates;
  // empty for an invisible item.
  TRect ItemRect(int level, int index) const;
  // The highlighted item's index in a level, or -1.
  int Highlighted(int level) const;
  // The level's picture as last presented.
  const TBitmap* Picture(int level) const;

  // --- Paint ---
  // Redraws and presents the levels whose look changed.
  void PaintPending();
  bool HasPendingPaint() const;

  // --- Input ---
  // A window event of one of the menu's own windows.
  void HandleLevelEvent(int level, const TWindowEvent& e);
  // A key press from any window while the menu is open (a menu has the
  // keyboard): Up, Down, Home and End move the highlight, Right or Return open
  // a submenu, Return chooses, Left closes a submenu, Escape closes a
  // submenu or the menu.
  void HandleKey(std::uint16_t key);

 private:
  class Level;
  struct Row {
    int Index = 0;  // into the level's items
    TRect Rect;     // in level coordinates
  };

  void OpenLevel(const std::vector<TPopupMenuItem>& items, std::vector<int> path, TPoint pos,
                 bool besideParent);
  void CloseLevelsAbove(int level);  // keeps levels 0..level
  void SetHighlight(int level, int index);
  void Activate(int level, int index, bool byKey);
  void Choose(int level, int index);
  void MoveHighlight(int level, int step, bool fromEnd);
  int ItemAt(int level, TPoint local) const;
  const TPopupMenuItem* Item(int level, int index) const;
  void Draw(int level);

  TWindowSystem& system_;
  TPopupMenuRequest request_;
  TWindowId owner_ = 0;
  TPoint screenSize_;
  std::vector<std::unique_ptr<Level>> levels_;
  std::optional<std::vector<int>> choice_;
  bool finished_ = false;
};

}  // namespace zuvovez
