/*
 * Draws three framed text sections whose widths follow the control's width and the file name. The
 * setters store a text and invalidate only on a change, and Paint asks SectionRect for the layout
 * each time, so no rectangle is kept that could go stale.
 */
#include "tools/designer/DesignerStatusLine.h"

#include <algorithm>

#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/stdctrls/StdDraw.h"

namespace zuvovez {

// --- Construction ---

TDesignerStatusLine::TDesignerStatusLine(TComponent* owner) : TCustomControl(owner) {
  SetColor(clBtnFace);
  SetHeight(20);
  SetShowHint(true);
}

TDesignerStatusLine::~TDesignerStatusLine() = default;

// --- Setters ---

void TDesignerStatusLine::SetSelectionText(const std::string& value) {
  if (value == selection_) return;
  selection_ = value;
  Invalidate();
}

void TDesignerStatusLine::SetMessage(const std::string& value, bool isError) {
  if (value == message_ && isError == error_) return;
  message_ = value;
  // An empty message is not an error, whatever the caller passes.
  error_ = isError && !value.empty();
  SetHint(message_);
  Invalidate();
}

void TDesignerStatusLine::SetFileName(const std::string& value) {
  if (value == fileName_) return;
  fileName_ = value;
  Invalidate();
}

// --- Geometry ---

TRect TDesignerStatusLine::SectionRect(TSection section) {
  const int w = Width();
  const int h = Height();
  const int selectionWidth = std::min(150, w / 4);
  TCanvas* c = Canvas();
  c->Font()->Assign(Font());
  // At width 800 a name measuring 90 gives 100, so the sections span 0 to 149, 151 to 699 and 701
  // to 800. The inner min keeps the lower bound from passing the upper one on a narrow line, as
  // std::clamp requires.
  const int fileWidth = std::clamp(c->TextWidth(fileName_) + 10, std::min(60, w / 4), std::max(w / 4, 1));
  switch (section) {
    case SelectionSection:
      return TRect(0, 2, selectionWidth - 1, h);
    case MessageSection:
      return TRect(selectionWidth + 1, 2, w - fileWidth - 1, h);
    case FileSection:
      return TRect(w - fileWidth + 1, 2, w, h);
  }
  return TRect();
}

// --- Paint ---

void TDesignerStatusLine::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetColor(clBtnFace);
  c->FillRect(ClientRect());
  // A path too long for its section loses its leading folders:
  // ".../long/panel.zfm".
  std::string file = fileName_;
  // This call also sets the canvas font, which the measuring below relies on.
  const int fileRoom = SectionRect(FileSection).Width() - 5;
  // "/home/a/long/panel.zfm" becomes ".../a/long/panel.zfm", then ".../long/panel.zfm". Searching
  // from 5 skips the slash after the dots at index 3. With no slash left, the name stays as it is
  // even if too wide.
  for (std::size_t slash = file.find('/', 1); c->TextWidth(file) > fileRoom && slash != std::string::npos;
       slash = file.find('/', 5)) {
    file = "..." + file.substr(slash);
  }
  const struct {
    TSection Section;
    // A reference, so file must outlive the array.
    const std::string& Text;
    TColor Color;
  } sections[] = {{SelectionSection, selection_, clWindowText},
                  {MessageSection, message_, error_ ? clRed : clWindowText},
                  {FileSection, file, clWindowText}};
  for (const auto& s : sections) {
    TRect r = SectionRect(s.Section);
    Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
    r.Left += 3;
    r.Right -= 2;
    c->Brush()->SetColor(clBtnFace);
    c->Font()->SetColor(s.Color);
    DrawText(c, s.Text, r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

}  // namespace zuvovez
