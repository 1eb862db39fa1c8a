// TDesignerToolbar: the row of command buttons at the top of the designer's
// main window (New, Open, Save, Save as, Cut, Copy, Paste, Delete, Undo,
// Redo, Preview), and the keyboard shortcuts of the same commands. A
// button or a shortcut reports its command through OnCommand.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "zuvovez/host/controls/ControlTypes.h"
#include "zuvovez/host/stdctrls/Panel.h"

namespace zuvovez {

class TButton;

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

  explicit TDesignerToolbar(TComponent* owner);
  ~TDesignerToolbar() override;

  // --- Setters ------------------------------------------------------------------
  // Enables or disables a command's button (Undo without a step to undo).
  void SetCommandEnabled(TDesignerCommand command, bool enabled);
  bool CommandEnabled(TDesignerCommand command) const;

  TButton* CommandButton(TDesignerCommand command) const { return buttons_[static_cast<int>(command)]; }

  TCommandEvent OnCommand;

 private:
  void Fire(TDesignerCommand command);

  std::array<TButton*, kDesignerCommandCount> buttons_{};  // owned through TComponent (this toolbar)
};

}  // namespace zuvovez
