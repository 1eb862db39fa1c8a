// TDesignerPalette: the designer's component palette, a page control with
// one page per page of the component registry. Each page starts with the
// pointer button (place nothing, select) and then holds one button per
// class in registration order. Choosing a button sinks it and raises the
// one chosen before; OnChoose reports the class (nullptr for the pointer).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "zuvovez/host/design/ComponentPalette.h"
#include "zuvovez/host/stdctrls/PageControl.h"

namespace zuvovez {

class TClassInfo;
class TPaletteButton;

class TDesignerPalette : public TPageControl {
 public:
  using TChooseEvent = std::function<void(const TClassInfo* componentClass)>;

  explicit TDesignerPalette(TComponent* owner);
  ~TDesignerPalette() override;

  // --- Setters ------------------------------------------------------------------
  // Builds the pages and buttons, replacing any there were. A class the
  // class registry does not know is left out.
  void SetPages(const std::vector<TComponentPage>& pages);
  // The class chosen for placing, nullptr when the pointer is.
  const TClassInfo* Chosen() const { return chosen_; }
  // Sinks the button of the class (the pointer's for nullptr) on every page,
  // without OnChoose: the form designer reports what it places this way.
  void SetChosen(const TClassInfo* componentClass);

  // The button of a class (nullptr: a pointer button) on a page, or nullptr.
  TPaletteButton* Button(int page, const TClassInfo* componentClass) const;
  // The button of a class on whichever page holds it, or nullptr.
  TPaletteButton* FindButton(const std::string& className) const;

  TChooseEvent OnChoose;

  // --- Geometry -----------------------------------------------------------------
  // The height that shows the tabs and one row of buttons.
  int PreferredHeight();

 private:
  void ButtonClick(TObject* sender);

  std::vector<std::vector<TPaletteButton*>> buttons_;  // owned through TComponent (their sheet)
  const TClassInfo* chosen_ = nullptr;
};

}  // namespace zuvovez
