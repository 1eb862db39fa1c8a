/*
 * Shows text that sizes itself to its caption and can pass its accelerator on to another control.
 * Changes that affect the text's extent go through Changed, which leads to a new size and a
 * repaint, while changes that only affect the look just repaint. CanAutoSize and TextRect measure
 * with the same flags, so the size chosen and the text painted agree.
 */
#include "zuvovez/host/stdctrls/Label.h"

#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/stdctrls/StdDraw.h"

namespace zuvovez {

namespace {

// Runs during static initialization to publish the class. The defaults listed here have to match
// the initial values of the fields in the class, and the 1 given for AutoSize matches the
// constructor's SetAutoSize(true).
const bool kRegistered = [] {
  RegisterControlProperties();
  using L = TLabel;
  Publish<L>("TLabel", "TGraphicControl")
      .Enum("Alignment", &L::Alignment, &L::SetAlignment, taLeftJustify, AlignmentInfo())
      .Component("FocusControl", &L::FocusControl, &L::SetFocusControl)
      .Enum("Layout", &L::Layout, &L::SetLayout, tlTop, TextLayoutInfo())
      .Bool("ShowAccelChar", &L::ShowAccelChar, &L::SetShowAccelChar, true)
      .Bool("Transparent", &L::Transparent, &L::SetTransparent, false)
      .Bool("WordWrap", &L::WordWrap, &L::SetWordWrap, false)
      .Republish({"Align",          "Anchors",     {"AutoSize", 1},  "BiDiMode",     "Caption",
                  "Color",          "Constraints", "DragCursor",     "DragKind",     "DragMode",
                  "Enabled",        "Font",        "ParentBiDiMode", "ParentColor",  "ParentFont",
                  "ParentShowHint", "PopupMenu",   "ShowHint",       "Visible",      "OnClick",
                  "OnContextPopup", "OnDblClick",  "OnDragDrop",     "OnDragOver",   "OnEndDock",
                  "OnEndDrag",      "OnMouseDown", "OnMouseEnter",   "OnMouseLeave", "OnMouseMove",
                  "OnMouseUp",      "OnStartDock", "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csReplicatable);
  SetControlStyle(style);
  SetBounds(0, 0, 65, 17);
  SetAutoSize(true);
}

TLabel::~TLabel() = default;

// --- Setters -----------------------------------------------------------------------------

void TLabel::SetAlignment(TAlignment value) {
  // Values outside the enumeration are ignored, so the field holds a valid alignment. A repaint is
  // enough, because measuring leaves the alignment out and the size cannot change.
  if (value < taLeftJustify || value > taCenter || value == alignment_) return;
  alignment_ = value;
  Invalidate();
}

void TLabel::SetLayout(TTextLayout value) {
  // Same rule as for the alignment: the layout only moves the text up or down within the label, so
  // nothing is measured again.
  if (value < tlTop || value > tlBottom || value == layout_) return;
  layout_ = value;
  Invalidate();
}

void TLabel::SetFocusControl(TWinControl* value) {
  // Held through a TComponentRef, which does not own the control; CMDialogChar tests it for null
  // before use.
  focusControl_ = value;
}

void TLabel::SetShowAccelChar(bool value) {
  if (value == showAccelChar_) return;
  showAccelChar_ = value;
  // The setting alters the text's width: "&Name" shows four letters with accelerators on and five
  // characters with them off.
  Changed();
}

void TLabel::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  Invalidate();
}

void TLabel::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  // Wrapping changes which dimensions CanAutoSize sets, so the label needs a new size as well as a
  // repaint.
  Changed();
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  // Has to follow the inherited call, because CanAutoSize declines for as long as IsLoading holds.
  AdjustSize();
}

void TLabel::Changed() {
  // The repaint is asked for separately, since a new text may happen to need the same size as the
  // old one.
  AdjustSize();
  Invalidate();
}

// --- Geometry ----------------------------------------------------------------------------

unsigned TLabel::TextFlags() const {
  // Left alignment adds no flag, because it is what DrawText does by default.
  unsigned flags = wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE;
  if (!showAccelChar_) flags |= DT_NOPREFIX;
  if (alignment_ == taCenter) flags |= DT_CENTER;
  if (alignment_ == taRightJustify) flags |= DT_RIGHT;
  return flags;
}

TRect TLabel::TextRect() {
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  const TRect client = ClientRect();
  // With DT_CALCRECT, DrawText fills in the rectangle instead of drawing. Wrapped text needs the
  // width to break at; a single line starts from 0 and grows.
  TRect r(0, 0, wordWrap_ ? client.Width() : 0, 0);
  // An empty caption is measured as a space, so it still has the height of one line. The centre
  // and right flags are removed because only the extent matters here, not a position in the
  // rectangle.
  DrawText(canvas, Caption().empty() ? std::string(" ") : Caption(), r,
           (TextFlags() & ~unsigned(DT_CENTER | DT_RIGHT)) | DT_CALCRECT);
  const int h = r.Height();
  int top = 0;
  // In a label 40 high, text 13 high starts at 13 when centred and at 27 when at the bottom.
  if (layout_ == tlCenter) top = (client.Height() - h) / 2;
  if (layout_ == tlBottom) top = client.Height() - h;
  // Spans the full client width rather than the text's, so that the alignment flags have room to
  // work in when Paint draws.
  return TRect(0, top, client.Width(), top + h);
}

bool TLabel::CanAutoSize(int& newWidth, int& newHeight) {
  // While a form is read, the bounds come before AutoSize and the caption;
  // Loaded sizes the label once all are known.
  if (IsLoading()) return false;
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  TRect r(0, 0, wordWrap_ ? Width() : 0, 0);
  DrawText(canvas, Caption().empty() ? std::string(" ") : Caption(), r,
           (TextFlags() & ~unsigned(DT_CENTER | DT_RIGHT)) | DT_CALCRECT);
  // A wrapped label keeps its width, since the lines were broken to fit it, and only its height
  // follows the text.
  if (!wordWrap_) newWidth = r.Width();
  newHeight = r.Height();
  return true;
}

// --- Paint -------------------------------------------------------------------------------

void TLabel::Paint() {
  TCanvas* canvas = Canvas();
  if (!transparent_) {
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(ClientRect());
  }
  canvas->SetFont(Font());
  // TextFlags is passed whole here, with the alignment bits that measuring leaves out.
  DrawCaption(canvas, Caption(), TextRect(), TextFlags(), Enabled(), Font()->Color());
}

// --- Messages ----------------------------------------------------------------------------

void TLabel::CMTextChanged(TMessage& message) {
  TGraphicControl::CMTextChanged(message);
  Changed();
}

void TLabel::CMFontChanged(TMessage& message) {
  TGraphicControl::CMFontChanged(message);
  Changed();
}

void TLabel::CMDialogChar(TMessage& message) {
  TWinControl* target = focusControl_.Get();
  // Without accelerators shown, an '&' is plain text and must not react to keys.
  if (!target || !showAccelChar_ || !Enabled() || !Visible()) return;
  // When the target cannot take the focus, Result stays as it was, so the character is not marked
  // as used.
  if (!IsAccel(static_cast<TKey>(message.WParam), Caption()) || !target->CanFocus()) return;
  target->SetFocus();
  message.Result = 1;
}

}  // namespace zuvovez
