/*
 * Lays out a row of command buttons and a grid size list, and maps key presses to the same
 * commands. One table, indexed by TDesignerCommand, supplies captions, shortcut texts and widths.
 * Button clicks reach the application through Fire and OnCommand, grid choices through GridChosen
 * and OnGridSize. DesignerCommandOfKey only translates a key; its caller runs the command.
 */
#include "tools/designer/DesignerToolbar.h"

#include <string>

#include "zuvovez/host/platform/Input.h"
#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/ComboBox.h"
#include "zuvovez/host/stdctrls/Label.h"

namespace zuvovez {

namespace {

struct TCommandInfo {
  const char* Caption;
  const char* Shortcut;
  int Width;
  bool GapBefore;  // a little space groups the buttons: files, clipboard, steps, preview
};

// The rows must stand in the order of TDesignerCommand, since its value is the index. The shortcut
// texts are for display only: a changed key must also be changed in DesignerCommandOfKey.
constexpr TCommandInfo kCommands[kDesignerCommandCount] = {
    {"New", "Ctrl+N", 44, false},           {"Open", "Ctrl+O", 48, false}, {"Save", "Ctrl+S", 46, false},
    {"Save as", "Ctrl+Shift+S", 60, false}, {"Cut", "Ctrl+X", 40, true},   {"Copy", "Ctrl+C", 46, false},
    {"Paste", "Ctrl+V", 48, false},         {"Delete", "Del", 52, false},  {"Undo", "Ctrl+Z", 46, true},
    {"Redo", "Ctrl+Y", 46, false},          {"Preview", "F9", 62, true},
};

constexpr int kButtonHeight = 24;
constexpr int kGap = 8;
constexpr int kGridListWidth = 48;

}  // namespace

std::string DesignerCommandCaption(TDesignerCommand command) {
  return kCommands[static_cast<int>(command)].Caption;
}

std::string DesignerCommandShortcut(TDesignerCommand command) {
  return kCommands[static_cast<int>(command)].Shortcut;
}

// Answers false and leaves command untouched when the key belongs to no command.
bool DesignerCommandOfKey(TKey key, TShiftState shift, TDesignerCommand& command) {
  const bool ctrl = shift.Contains(ssCtrl);
  // Delete and F9 count only without Ctrl, Shift or Alt, so Shift+Del is not taken as Delete.
  const bool plain = !ctrl && !shift.Contains(ssShift) && !shift.Contains(ssAlt);
  if (plain && key == VK_DELETE) {
    command = TDesignerCommand::Delete;
    return true;
  }
  if (plain && key == VK_F9) {
    command = TDesignerCommand::Preview;
    return true;
  }
  if (!ctrl || shift.Contains(ssAlt)) return false;
  // With Ctrl and Shift only S is a command; Ctrl+Shift+Z is refused here rather than falling
  // through to Undo.
  if (shift.Contains(ssShift)) {
    if (key != 'S') return false;
    command = TDesignerCommand::SaveAs;
    return true;
  }
  // Letter keys arrive as virtual key codes, which equal the capital letters.
  switch (key) {
    case 'N':
      command = TDesignerCommand::New;
      return true;
    case 'O':
      command = TDesignerCommand::Open;
      return true;
    case 'S':
      command = TDesignerCommand::Save;
      return true;
    case 'X':
      command = TDesignerCommand::Cut;
      return true;
    case 'C':
      command = TDesignerCommand::Copy;
      return true;
    case 'V':
      command = TDesignerCommand::Paste;
      return true;
    case 'Z':
      command = TDesignerCommand::Undo;
      return true;
    case 'Y':
      command = TDesignerCommand::Redo;
      return true;
    default:
      return false;
  }
}

// --- Construction ---

TDesignerToolbar::TDesignerToolbar(TComponent* owner) : TPanel(owner) {
  SetBevelOuter(bvNone);
  SetCaption("");
  SetHeight(kButtonHeight + 8);
  // x runs along the row with 2 pixels between buttons: New at 4, Open at 50, Save at 100, Save as
  // at 148, and Cut at 210 + 8 = 218 because of its gap.
  int x = 4;
  for (int i = 0; i < kDesignerCommandCount; ++i) {
    const TCommandInfo& info = kCommands[i];
    if (info.GapBefore) x += kGap;
    auto* button = new TButton(this);
    button->SetCaption(info.Caption);
    button->SetHint(std::string(info.Caption) + " (" + info.Shortcut + ")");
    button->SetShowHint(true);
    // Tab moves between the browser's fields, not along the toolbar.
    button->SetTabStop(false);
    button->SetBounds(x, 4, info.Width, kButtonHeight);
    button->SetParent(this);
    // Captured by value, so each button keeps its own command after the loop moves on.
    const auto command = static_cast<TDesignerCommand>(i);
    button->OnClick = [this, command](TObject*) { Fire(command); };
    // A plain pointer for later lookups; the toolbar owns the button as its component.
    buttons_[i] = button;
    x += info.Width + 2;
  }

  x += kGap;
  gridLabel_ = new TLabel(this);
  gridLabel_->SetCaption("Grid");
  gridLabel_->SetParent(this);
  gridLabel_->SetLeft(x);
  // Centres the label on the buttons: a height of 14 gives 4 + (24 - 14) / 2 = 9.
  gridLabel_->SetTop(4 + (kButtonHeight - gridLabel_->Height()) / 2);
  x += gridLabel_->Width() + 4;
  grid_ = new TComboBox(this);
  grid_->SetStyle(csDropDownList);
  std::vector<std::string> items;
  for (int size : kGridSizes) items.push_back(std::to_string(size));
  grid_->SetItems(items);
  grid_->SetHint("Snap grid in pixels (1: no snapping)");
  grid_->SetShowHint(true);
  grid_->SetTabStop(false);
  grid_->SetParent(this);
  grid_->SetBounds(x, 4 + (kButtonHeight - grid_->Height()) / 2, kGridListWidth, grid_->Height());
  gridLabel_->SetFocusControl(grid_);
  grid_->OnSelect = [this](TObject*) { GridChosen(); };
  // Comes after SetItems, because the size is selected by its index in the list.
  SetGridSize(8);
}

TDesignerToolbar::~TDesignerToolbar() = default;

// --- Setters ---

void TDesignerToolbar::SetCommandEnabled(TDesignerCommand command, bool enabled) {
  buttons_[static_cast<int>(command)]->SetEnabled(enabled);
}

bool TDesignerToolbar::CommandEnabled(TDesignerCommand command) const {
  return buttons_[static_cast<int>(command)]->Enabled();
}

void TDesignerToolbar::SetGridSize(int pixels) {
  // A size that is not in kGridSizes leaves -1, which clears the selection, and GridSize then
  // answers 0.
  int index = -1;
  for (int i = 0; i < static_cast<int>(kGridSizes.size()); ++i)
    if (kGridSizes[i] == pixels) index = i;
  grid_->SetItemIndex(index);
}

int TDesignerToolbar::GridSize() const {
  const int index = grid_->ItemIndex();
  // The list was filled from kGridSizes in order, so the item index is also the array index.
  return index >= 0 && index < static_cast<int>(kGridSizes.size()) ? kGridSizes[index] : 0;
}

// --- Input ---

void TDesignerToolbar::Fire(TDesignerCommand command) {
  if (!OnCommand) return;
  // The copy stays valid if the handler assigns a new OnCommand while it runs.
  TCommandEvent handler = OnCommand;
  handler(command);
}

void TDesignerToolbar::GridChosen() {
  const int pixels = GridSize();
  // 0 means no entry is selected, so it is not passed on as a grid size.
  if (pixels <= 0 || !OnGridSize) return;
  TGridSizeEvent handler = OnGridSize;
  handler(pixels);
}

}  // namespace zuvovez
