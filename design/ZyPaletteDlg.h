// TZyPaletteDlg: the designer's dialog for a component's two-colour palette.
// It shows six preset pairs, each as a radio button with two fixed swatches,
// and the palette's current Low and High colours as two swatches that the
// "..." buttons beside them pick from the colour dialog. "Apply" copies the
// chosen preset into the current swatches. The palette itself changes only
// on "OK"; until then the swatches are the only preview, and "Cancel" puts
// back the colours the palette had when the dialog opened.
#pragma once

#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {

class TButton;
class TColorDialog;
class TGroupBox;
class TLabel;
class TRadioButton;
class TShape;

// One preset of the dialog: its radio button's tag, caption and colours.
struct TZyPalettePreset {
  int Tag;
  const char* Caption;
  TColor Low;
  TColor High;
};

class TZyPaletteDlg : public TForm {
 public:
  static constexpr int kPresetCount = 6;
  // The presets in the order of their tags (1 to 6).
  static const TZyPalettePreset kPresets[kPresetCount];

  // --- Construction -----------------------------------------------------------
  // Builds the dialog from its form text, then runs FormCreate.
  explicit TZyPaletteDlg(TComponent* owner);
  ~TZyPaletteDlg() override;

  // --- Setters ----------------------------------------------------------------
  // The palette to edit (not owned); remembers its Low and High for Cancel
  // and shows them in the current swatches. nullptr leaves nothing to edit:
  // OK and Cancel then change no palette.
  void SetPalette(TZyPalette* palette);
  TZyPalette* Palette() const { return palette_; }
  // The component that holds the palette (not owned). The dialog follows it:
  // when it is destroyed while the dialog is up, the palette goes with it, so
  // the dialog forgets the palette and closes as cancelled. nullptr follows
  // nothing.
  void SetPaletteOwner(TComponent* owner);
  TComponent* PaletteOwner() const { return paletteOwner_; }
  // The tag of the preset that "Apply" copies (1 after creation).
  int SelectedPreset() const { return selected_; }
  // The colours the current swatches show.
  TColor LowColor() const;
  TColor HighColor() const;

  // --- Parts ------------------------------------------------------------------
  // owned through TComponent (the form file creates them with the dialog as owner)
  TGroupBox* GroupBox() const { return groupBox_; }
  // The radio button and the two swatches of the preset with that tag
  // (1 to 6); nullptr for any other tag.
  TRadioButton* PresetButton(int tag) const;
  TShape* PresetSwatch(int tag, bool high) const;
  TLabel* LowLabel() const { return lowLabel_; }
  TLabel* HighLabel() const { return highLabel_; }
  TShape* LowSwatch() const { return lowSwatch_; }
  TShape* HighSwatch() const { return highSwatch_; }
  TButton* LowButton() const { return lowButton_; }
  TButton* HighButton() const { return highButton_; }
  TButton* ApplyButton() const { return applyButton_; }
  TButton* OkButton() const { return okButton_; }
  TButton* CancelButton() const { return cancelButton_; }
  TColorDialog* ColorDialog() const { return colorDialog_; }

  // --- Input ------------------------------------------------------------------
  // The handlers the form text assigns, by these names.
  void FormCreate(TObject* sender);
  // Shared by the six radio buttons: the clicked one's tag becomes the selected preset.
  void RadioButton1Click(TObject* sender);
  // "..." beside Low and beside High.
  void Button4Click(TObject* sender);
  void Button5Click(TObject* sender);
  // "Apply".
  void Button3Click(TObject* sender);
  void OkButtonClick(TObject* sender);
  void CancelButtonClick(TObject* sender);

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  // Opens the colour dialog on the swatch's colour and gives the swatch the
  // chosen one when the user confirms.
  void PickColor(TShape* swatch);

  TZyPalette* palette_ = nullptr;       // not owned
  TComponent* paletteOwner_ = nullptr;  // not owned; followed by FreeNotification
  TColor oldLow_ = clBlack;
  TColor oldHigh_ = clBlack;
  int selected_ = 1;

  // owned through TComponent (this dialog)
  TGroupBox* groupBox_ = nullptr;
  TRadioButton* presetButtons_[kPresetCount] = {};
  TShape* presetSwatches_[kPresetCount][2] = {};
  TLabel* lowLabel_ = nullptr;
  TLabel* highLabel_ = nullptr;
  TShape* lowSwatch_ = nullptr;
  TShape* highSwatch_ = nullptr;
  TButton* lowButton_ = nullptr;
  TButton* highButton_ = nullptr;
  TButton* applyButton_ = nullptr;
  TButton* okButton_ = nullptr;
  TButton* cancelButton_ = nullptr;
  TColorDialog* colorDialog_ = nullptr;
};

namespace ZyPaletteDlg {

// Registers TZyPaletteProperty as the editor of every property of type
// TZyPalette (and of its descendants), whatever the component class and the
// property's name. Running it again is harmless: the same editor wins.
void Register();

}  // namespace ZyPaletteDlg
}  // namespace zuvovez
