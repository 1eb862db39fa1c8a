// TDesignerToolbar: the row of command buttons at the top of the designer's
// main window (New, Open, Save, Save as, Cut, Copy, Paste, Delete, Undo,
// Redo, Preview), and the keyboard shortcuts of the same commands. A
// button or a shortcut reports its command through OnCommand. At its end
// the "Grid" drop-down list chooses the design surface's snap grid (1, 4,
// 8 or 16 pixels) and reports the choice through OnGridSize.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "zuvovez/host/controls/ControlTypes.h"
#include "zuvovez/host/stdctrls/Panel.h"

namespace zuvovez {

class TButton;
class TComboBox;
class TLabel;

enum class TDesignerCommand : int {
  New,
  Open,
  Save,
  SaveAs,
  Cut,
  Copy,
  Paste,
  Delete,
  Undo,
  Redo,
  Preview,
};
inline constexpr int kDesignerCommandCount = static_cast<int>(TDesignerCommand::Preview) + 1;

// The button caption of a command ("Save as") and its shortcut as the hint
// shows it ("Ctrl+S"; "" for none).
std::string DesignerCommandCaption(TDesignerCommand command);
std::string DesignerCommandShortcut(TDesignerCommand command);
// The command of a key with its modifiers: Ctrl+N, O, S, X, C, V, Z, Y,
// Ctrl+Shift+S (save as), Delete, F9 (preview). False for any other key.
bool DesignerCommandOfKey(TKey key, TShiftState shift, TDesignerCommand& command);

class TDesignerToolbar : public TPanel {
 public:
  using TCommandEvent = std::function<void(TDesignerCommand command)>;
  using TGridSizeEvent = std::function<void(int pixels)>;

  // The grid sizes the drop-down list offers, in its order.
  static constexpr std::array<int, 4> kGridSizes{1, 4, 8, 16};

  explicit TDesignerToolbar(TComponent* owner);
  ~TDesignerToolbar() override;

  // --- Setters ------------------------------------------------------------------
  // Enables or disables a command's button (Undo without a step to undo).
  void SetCommandEnabled(TDesignerCommand command, bool enabled);
  bool CommandEnabled(TDesignerCommand command) const;

  // Shows a grid size in the drop-down list without reporting it; a size
  // the list does not offer shows as no choice.
  void SetGridSize(int pixels);
  // The chosen grid size, 0 when the list shows none.
  int GridSize() const;

  TButton* CommandButton(TDesignerCommand command) const { return buttons_[static_cast<int>(command)]; }
  TComboBox* GridList() const { return grid_; }

  TCommandEvent OnCommand;
  TGridSizeEvent OnGridSize;

 private:
  void Fire(TDesignerCommand command);
  void GridChosen();

  std::array<TButton*, kDesignerCommandCount> buttons_{};  // owned through TComponent (this toolbar)
  TLabel* gridLabel_ = nullptr;                            // owned through TComponent (this toolbar)
  TComboBox* grid_ = nullptr;                              // owned through TComponent (this toolbar)
};

}  // namespace zuvovez
