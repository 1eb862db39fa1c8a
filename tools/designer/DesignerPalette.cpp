/*
 * Builds a tab sheet of buttons for each component page and keeps one class chosen across all of
 * them. buttons_ mirrors the pages by index, with the pointer button, whose class is nullptr,
 * first in each row. Clicks pass through ButtonClick to SetChosen and then to OnChoose, while code
 * that calls SetChosen directly raises no event.
 */
#include "tools/designer/DesignerPalette.h"

#include "tools/designer/PaletteButton.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/stdctrls/TabSheet.h"

namespace zuvovez {

namespace {

// The room around the buttons of a page.
constexpr int kMargin = 3;

}  // namespace

// --- Construction ---

TDesignerPalette::TDesignerPalette(TComponent* owner) : TPageControl(owner) {}

TDesignerPalette::~TDesignerPalette() = default;

// --- Setters ---

void TDesignerPalette::SetPages(const std::vector<TComponentPage>& pages) {
  while (PageCount() > 0) delete Pages(PageCount() - 1);
  // The buttons went with their sheets, so these pointers must not be used again.
  buttons_.clear();
  chosen_ = nullptr;
  for (const TComponentPage& page : pages) {
    auto* sheet = new TTabSheet(this);
    sheet->SetCaption(page.Name);
    sheet->SetPageControl(this);
    std::vector<TPaletteButton*> row;
    // The leading nullptr becomes the pointer button, so a page with no known class still has one.
    std::vector<const TClassInfo*> classes{nullptr};
    for (const std::string& name : page.Classes)
      if (const TClassInfo* info = FindClass(name)) classes.push_back(info);
    int x = kMargin;
    for (const TClassInfo* info : classes) {
      auto* button = new TPaletteButton(sheet);
      button->SetComponentClass(info);
      button->SetHint(info ? info->Name() : "Select");
      button->SetBounds(x, kMargin, TPaletteButton::kButtonSize, TPaletteButton::kButtonSize);
      button->SetParent(sheet);
      button->SetDown(info == nullptr);
      button->OnClick = [this](TObject* sender) { ButtonClick(sender); };
      // The pointer button stands a little apart from the classes.
      x += TPaletteButton::kButtonSize + (info ? 0 : 6);
      row.push_back(button);
    }
    buttons_.push_back(std::move(row));
  }
  if (PageCount() > 0) SetActivePageIndex(0);
}

void TDesignerPalette::SetChosen(const TClassInfo* componentClass) {
  // Every page is updated, so a class listed on two pages sinks on both, and nullptr sinks each
  // page's pointer.
  chosen_ = componentClass;
  for (const auto& row : buttons_)
    for (TPaletteButton* button : row) button->SetDown(button->ComponentClass() == componentClass);
}

TPaletteButton* TDesignerPalette::Button(int page, const TClassInfo* componentClass) const {
  if (page < 0 || page >= static_cast<int>(buttons_.size())) return nullptr;
  for (TPaletteButton* button : buttons_[page])
    if (button->ComponentClass() == componentClass) return button;
  return nullptr;
}

TPaletteButton* TDesignerPalette::FindButton(const std::string& className) const {
  const TClassInfo* info = FindClass(className);
  // Without this return an unknown name would search for nullptr and find a pointer button.
  if (!info) return nullptr;
  for (int i = 0; i < static_cast<int>(buttons_.size()); ++i)
    if (TPaletteButton* button = Button(i, info)) return button;
  return nullptr;
}

// --- Geometry ---

int TDesignerPalette::PreferredHeight() {
  // Twice the margin is 6, and another 6 is spare room beyond the tabs and buttons.
  return TabHeight() + TPaletteButton::kButtonSize + 2 * kMargin + 6;
}

// --- Input ---

void TDesignerPalette::ButtonClick(TObject* sender) {
  auto* button = dynamic_cast<TPaletteButton*>(sender);
  if (!button) return;
  // A second click on the chosen class goes back to the pointer.
  const TClassInfo* info = button->ComponentClass();
  // The pointer itself does not toggle: clicking it again leaves it chosen.
  if (info && info == chosen_) info = nullptr;
  SetChosen(info);
  if (OnChoose) {
    // Chosen() already gives the new class when the handler runs. The copy lets the handler
    // replace OnChoose.
    TChooseEvent handler = OnChoose;
    handler(info);
  }
}

}  // namespace zuvovez
