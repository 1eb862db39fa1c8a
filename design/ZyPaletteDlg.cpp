/*
 * Builds a dialog for a Low and High colour pair out of form text embedded in the code, and writes
 * the chosen pair to a palette. The constructor reads the text, binds its event names to methods
 * and looks the controls up by name. While the dialog is open, the two swatches' brushes hold the
 * pair being edited: presets and the colour dialog change only them, and the palette receives the
 * colours on OK or its remembered ones on Cancel. SetPalette supplies the palette, and
 * SetPaletteOwner names the component whose removal makes the dialog drop its pointer to it.
 */
#include "zuvovez/design/ZyPaletteDlg.h"

#include <string>
#include <string_view>

#include "zuvovez/design/ZyPaletteDlgProperty.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/design/PropertyEditorRegistry.h"
#include "zuvovez/host/graphics/Brush.h"
#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/ColorDialog.h"
#include "zuvovez/host/stdctrls/GroupBox.h"
#include "zuvovez/host/stdctrls/Label.h"
#include "zuvovez/host/stdctrls/RadioButton.h"
#include "zuvovez/host/stdctrls/Shape.h"
#include "zuvovez/host/streaming/EventHandlers.h"
#include "zuvovez/host/streaming/FormReader.h"

namespace zuvovez {

// Entry i pairs with the radio button whose Tag is i + 1, and PresetButton and PresetSwatch index
// by tag - 1. Keep the tags running from 1 in table order, in step with the Tag values, captions
// and RadioButton numbers in the form text.
const TZyPalettePreset TZyPaletteDlg::kPresets[kPresetCount] = {
    {1, "Green", clGreen, clLime}, {2, "Red", clMaroon, clRed},        {3, "Blue", clNavy, clBlue},
    {4, "Cyan", clTeal, clAqua},   {5, "Purple", clPurple, clFuchsia}, {6, "Yellow", clOlive, clYellow},
};

namespace {

// The dialog as a form file. Everything inside the group box is placed in
// the group box's coordinates; OK and Cancel sit on the form below it. The
// preset swatches take their colours from kPresets when the dialog is built,
// so the colours Apply copies and the colours shown are one table.
constexpr std::string_view kFormText = R"zfm(object ZyPaletteDlg: TForm
  BorderIcons = []
  BorderStyle = bsSingle
  Caption = 'ZyPalette Editor'
  ClientHeight = 199
  ClientWidth = 376
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  OnCreate = FormCreate
  object GroupBox1: TGroupBox
    Left = 4
    Top = 4
    Width = 365
    Height = 157
    Caption = 'Default Palettes'
    TabOrder = 0
    object Shape1: TShape
      Left = 88
      Top = 28
      Width = 37
      Height = 21
    end
    object Shape2: TShape
      Left = 132
      Top = 28
      Width = 37
      Height = 21
    end
    object Shape3: TShape
      Left = 88
      Top = 56
      Width = 37
      Height = 21
    end
    object Shape4: TShape
      Left = 132
      Top = 56
      Width = 37
      Height = 21
    end
    object Shape5: TShape
      Left = 88
      Top = 84
      Width = 37
      Height = 21
    end
    object Shape6: TShape
      Left = 132
      Top = 84
      Width = 37
      Height = 21
    end
    object Shape7: TShape
      Left = 268
      Top = 28
      Width = 37
      Height = 21
    end
    object Shape8: TShape
      Left = 312
      Top = 28
      Width = 37
      Height = 21
    end
    object Shape9: TShape
      Left = 268
      Top = 56
      Width = 37
      Height = 21
    end
    object Shape10: TShape
      Left = 312
      Top = 56
      Width = 37
      Height = 21
    end
    object Shape11: TShape
      Left = 268
      Top = 84
      Width = 37
      Height = 21
    end
    object Shape12: TShape
      Left = 312
      Top = 84
      Width = 37
      Height = 21
    end
    object Label1: TLabel
      Left = 12
      Top = 126
      Caption = 'Low'
    end
    object LowSwatch: TShape
      Left = 60
      Top = 122
      Width = 37
      Height = 21
    end
    object Label2: TLabel
      Left = 140
      Top = 126
      Caption = 'High'
    end
    object HighSwatch: TShape
      Left = 188
      Top = 122
      Width = 37
      Height = 21
    end
    object RadioButton1: TRadioButton
      Tag = 1
      Left = 12
      Top = 32
      Width = 65
      Height = 17
      Caption = 'Green'
      Checked = True
      TabOrder = 0
      TabStop = True
      OnClick = RadioButton1Click
    end
    object RadioButton2: TRadioButton
      Tag = 2
      Left = 12
      Top = 60
      Width = 65
      Height = 17
      Caption = 'Red'
      TabOrder = 1
      OnClick = RadioButton1Click
    end
    object RadioButton3: TRadioButton
      Tag = 3
      Left = 12
      Top = 88
      Width = 65
      Height = 17
      Caption = 'Blue'
      TabOrder = 2
      OnClick = RadioButton1Click
    end
    object RadioButton4: TRadioButton
      Tag = 4
      Left = 192
      Top = 32
      Width = 65
      Height = 17
      Caption = 'Cyan'
      TabOrder = 3
      OnClick = RadioButton1Click
    end
    object RadioButton5: TRadioButton
      Tag = 5
      Left = 192
      Top = 60
      Width = 65
      Height = 17
      Caption = 'Purple'
      TabOrder = 4
      OnClick = RadioButton1Click
    end
    object RadioButton6: TRadioButton
      Tag = 6
      Left = 192
      Top = 88
      Width = 65
      Height = 17
      Caption = 'Yellow'
      TabOrder = 5
      OnClick = RadioButton1Click
    end
    object Button4: TButton
      Left = 104
      Top = 120
      Width = 21
      Height = 25
      Caption = '...'
      TabOrder = 6
      OnClick = Button4Click
    end
    object Button5: TButton
      Left = 232
      Top = 120
      Width = 21
      Height = 25
      Caption = '...'
      TabOrder = 7
      OnClick = Button5Click
    end
    object Button3: TButton
      Left = 276
      Top = 120
      Width = 81
      Height = 25
      Caption = 'Apply'
      TabOrder = 8
      OnClick = Button3Click
    end
  end
  object OkButton: TButton
    Left = 216
    Top = 168
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 1
    OnClick = OkButtonClick
  end
  object CancelButton: TButton
    Left = 296
    Top = 168
    Width = 75
    Height = 25
    Caption = 'Cancel'
    Cancel = True
    ModalResult = 2
    TabOrder = 2
    OnClick = CancelButtonClick
  end
  object ColorDialog1: TColorDialog
  end
end
)zfm";

// The component the form text names, of the class it gives; a missing or
// mistyped one is a fault of the text above, reported rather than crashed on.
template <typename T>
T* Part(const TComponent& dialog, const std::string& name) {
  // dynamic_cast gives null for a null pointer as well as for a wrong class, so the single test
  // below catches both cases.
  T* part = dynamic_cast<T*>(dialog.FindComponent(name));
  if (!part) throw EComponentError("ZyPaletteDlg: the form has no " + name);
  return part;
}

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyPaletteDlg::TZyPaletteDlg(TComponent* owner) : TForm(owner) {
  // The keys must match the OnCreate and OnClick names in the form text. The table is a local
  // passed to the reader by address, so it has to be filled before the read and outlive it.
  TEventHandlers handlers;
  handlers.Add<TNotifyEvent>("FormCreate", [this](TObject* s) { FormCreate(s); });
  handlers.Add<TNotifyEvent>("RadioButton1Click", [this](TObject* s) { RadioButton1Click(s); });
  handlers.Add<TNotifyEvent>("Button4Click", [this](TObject* s) { Button4Click(s); });
  handlers.Add<TNotifyEvent>("Button5Click", [this](TObject* s) { Button5Click(s); });
  handlers.Add<TNotifyEvent>("Button3Click", [this](TObject* s) { Button3Click(s); });
  handlers.Add<TNotifyEvent>("OkButtonClick", [this](TObject* s) { OkButtonClick(s); });
  handlers.Add<TNotifyEvent>("CancelButtonClick", [this](TObject* s) { CancelButtonClick(s); });
  TReaderOptions options;
  options.FileName = "ZyPaletteDlg.zfm";
  options.Handlers = &handlers;
  // The form text is read into this very object, so it has to come before the lookups below, which
  // find the controls by the names the text gives them.
  ReadRootComponentText(this, kFormText, options);

  groupBox_ = Part<TGroupBox>(*this, "GroupBox1");
  for (int i = 0; i < kPresetCount; ++i) {
    presetButtons_[i] = Part<TRadioButton>(*this, "RadioButton" + std::to_string(i + 1));
    // Shape1 .. Shape6 run down the left column, Shape7 .. Shape12 down the
    // right one, each row a preset's Low and High.
    for (int high = 0; high < 2; ++high) {
      // Each preset takes two consecutive shapes: Blue, at i = 2, gets Shape5 for Low and Shape6
      // for High, while Cyan, at i = 3, starts the right column with Shape7 and Shape8.
      TShape* swatch = Part<TShape>(*this, "Shape" + std::to_string(2 * i + high + 1));
      swatch->Brush()->SetColor(high ? kPresets[i].High : kPresets[i].Low);
      presetSwatches_[i][high] = swatch;
    }
  }
  lowLabel_ = Part<TLabel>(*this, "Label1");
  highLabel_ = Part<TLabel>(*this, "Label2");
  lowSwatch_ = Part<TShape>(*this, "LowSwatch");
  highSwatch_ = Part<TShape>(*this, "HighSwatch");
  // The numbers in the form's names do not follow the layout: Button4 is the "..." beside Low,
  // Button5 the one beside High, and Button3 is Apply.
  lowButton_ = Part<TButton>(*this, "Button4");
  highButton_ = Part<TButton>(*this, "Button5");
  applyButton_ = Part<TButton>(*this, "Button3");
  okButton_ = Part<TButton>(*this, "OkButton");
  cancelButton_ = Part<TButton>(*this, "CancelButton");
  colorDialog_ = Part<TColorDialog>(*this, "ColorDialog1");

  // The form is complete: its OnCreate runs as a form read from a file expects.
  if (OnCreate) OnCreate(this);
}

TZyPaletteDlg::~TZyPaletteDlg() {
  // Withdraws the notification request, so that the palette's owner does not later notify a form
  // that no longer exists.
  SetPaletteOwner(nullptr);
}

// --- Setters -----------------------------------------------------------------------------

void TZyPaletteDlg::SetPalette(TZyPalette* palette) {
  // Stores the pointer without tying it to a lifetime; SetPaletteOwner must be called separately
  // for that. Null leaves the swatches and the remembered colours as they were, and OK and Cancel
  // then write nothing.
  palette_ = palette;
  if (!palette) return;
  // These copies are what Cancel puts back, so they are taken before any editing starts.
  oldLow_ = palette->Low();
  oldHigh_ = palette->High();
  lowSwatch_->Brush()->SetColor(oldLow_);
  highSwatch_->Brush()->SetColor(oldHigh_);
}

// Keeps at most one request outstanding: setting the same owner again does nothing, and a former
// owner is released before the new one is asked to report its removal.
void TZyPaletteDlg::SetPaletteOwner(TComponent* owner) {
  if (owner == paletteOwner_) return;
  if (paletteOwner_) paletteOwner_->RemoveFreeNotification(this);
  paletteOwner_ = owner;
  if (owner) owner->FreeNotification(this);
}

// Removals of other components, the dialog's own controls included, pass through to the base class
// and go no further here.
void TZyPaletteDlg::Notification(TComponent* component, TOperation operation) {
  TForm::Notification(component, operation);
  if (operation != opRemove || !component || component != paletteOwner_) return;
  // The palette is freed with its owner: neither OK nor Cancel may reach it.
  paletteOwner_ = nullptr;
  // Both handlers test this pointer for null before writing. The owner field is cleared directly
  // because SetPaletteOwner would call back into the component that is being removed.
  palette_ = nullptr;
  // Ends a modal run with the same result as the Cancel button, since there is no longer a palette
  // to edit.
  SetModalResult(mrCancel);
}

// The swatch's brush is the only store for the edited colour, so this is the pending value and can
// differ from the palette's own until OK.
TColor TZyPaletteDlg::LowColor() const {
  return lowSwatch_->Brush()->Color();
}

TColor TZyPaletteDlg::HighColor() const {
  return highSwatch_->Brush()->Color();
}

// --- Parts -------------------------------------------------------------------------------

TRadioButton* TZyPaletteDlg::PresetButton(int tag) const {
  // Tags run from 1 to kPresetCount; one outside that range, such as 0 or 7, gives null instead of
  // reading past the array.
  return tag >= 1 && tag <= kPresetCount ? presetButtons_[tag - 1] : nullptr;
}

// Follows the same tag range as PresetButton, with the second index choosing Low (0) or High (1).
TShape* TZyPaletteDlg::PresetSwatch(int tag, bool high) const {
  return tag >= 1 && tag <= kPresetCount ? presetSwatches_[tag - 1][high ? 1 : 0] : nullptr;
}

// --- Input -------------------------------------------------------------------------------

void TZyPaletteDlg::FormCreate(TObject*) {
  // Matches RadioButton1, which the form text marks as checked, so Apply works before any radio
  // button has been clicked and then copies Green.
  selected_ = 1;
}

// All six radio buttons share this handler, and the sender's Tag tells them apart. A click only
// records the choice; the Low and High swatches change on Apply.
void TZyPaletteDlg::RadioButton1Click(TObject* sender) {
  if (auto* button = dynamic_cast<TComponent*>(sender)) selected_ = static_cast<int>(button->Tag());
}

void TZyPaletteDlg::Button4Click(TObject*) {
  PickColor(lowSwatch_);
}

void TZyPaletteDlg::Button5Click(TObject*) {
  PickColor(highSwatch_);
}

// Starts the colour dialog at the swatch's present colour and leaves the swatch alone if the
// dialog is cancelled. The palette is not touched here.
void TZyPaletteDlg::PickColor(TShape* swatch) {
  colorDialog_->SetColor(swatch->Brush()->Color());
  if (colorDialog_->Execute()) swatch->Brush()->SetColor(colorDialog_->Color());
}

// Finds the preset by Tag rather than by position: with selected_ at 5 the swatches become
// clPurple and clFuchsia. A tag that matches no preset leaves them unchanged.
void TZyPaletteDlg::Button3Click(TObject*) {
  for (const TZyPalettePreset& preset : kPresets) {
    if (preset.Tag != selected_) continue;
    lowSwatch_->Brush()->SetColor(preset.Low);
    highSwatch_->Brush()->SetColor(preset.High);
  }
}

void TZyPaletteDlg::OkButtonClick(TObject*) {
  // Through the palette's setters, so that its component hears of each
  // colour that really changed, Low first.
  if (!palette_) return;
  // Both colours are read from the swatches, whether they came from a preset, the colour dialog or
  // SetPalette. Closing is left to the button's ModalResult in the form text.
  palette_->SetLow(LowColor());
  palette_->SetHigh(HighColor());
}

// Puts back the pair recorded by SetPalette. Edits in the dialog stay in the swatches, so this
// undoes changes made to the palette by other means while the dialog was open.
void TZyPaletteDlg::CancelButtonClick(TObject*) {
  if (!palette_) return;
  palette_->SetLow(oldLow_);
  palette_->SetHigh(oldHigh_);
}

namespace ZyPaletteDlg {

// Ties TZyPaletteProperty to the type name "TZyPalette" in the property editor registry. It takes
// effect when called, not at program start-up.
void Register() {
  RegisterPropertyEditor("TZyPalette", "", "", PropertyEditorClass<TZyPaletteProperty>());
}

}  // namespace ZyPaletteDlg

}  // namespace zuvovez
