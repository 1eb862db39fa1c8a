#include "zuvovez/host/stdctrls/ComboBox.h"

#include <algorithm>

#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/SysUtils.h"
#include "zuvovez/host/stdctrls/ListBox.h"
#include "zuvovez/host/stdctrls/StdDraw.h"

namespace zuvovez {

const TEnumInfo& ComboBoxStyleInfo() {
  static const TEnumInfo info("TComboBoxStyle", {"csDropDown", "csSimple", "csDropDownList"});
  return info;
}

namespace {

constexpr int kEdge = 2;
constexpr int kSimpleField = 21;  // the simple style's field above its list

// The list of a combo box never takes the focus: the combo box keeps it
// and handles the keys.
class TComboList : public TListBox {
 public:
  using TListBox::TListBox;
  bool CanFocus() const override { return false; }
};

const bool kRegistered = [] {
  RegisterControlProperties();
  using C = TComboBox;
  Publish<C>("TComboBox", "TCustomControl")
      // First, so that what follows is read in the right style.
      .Enum("Style", &C::Style, &C::SetStyle, csDropDownList, ComboBoxStyleInfo())
      .Int("DropDownCount", &C::DropDownCount, &C::SetDropDownCount, 8)
      .Int("MaxLength", &C::MaxLength, &C::SetMaxLength, 0)
      .Strings("Items", &C::Items, &C::SetItems)
      // After Items, so that the index finds its item when read back.
      .Int("ItemIndex", &C::ItemIndex, &C::SetItemIndex, -1)
      // An editable field's text may name no item; a list's follows ItemIndex.
      .String("Text", &C::Text, &C::SetText)
      .Stored([](const C& c) { return c.Style() != csDropDownList; })
      .Event("OnChange", &C::OnChange)
      .Event("OnCloseUp", &C::OnCloseUp)
      .Event("OnDropDown", &C::OnDropDown)
      .Event("OnSelect", &C::OnSelect)
      .Republish({"Align",          "Anchors",          "BiDiMode",     {"Color", clWindow}, "Constraints",
                  "DragCursor",     "DragKind",         "DragMode",     "Enabled",           "Font",
                  "ParentBiDiMode", {"ParentColor", 0}, "ParentFont",   "ParentShowHint",    "PopupMenu",
                  "ShowHint",       "TabOrder",         {"TabStop", 1}, "Visible",           "OnClick",
                  "OnContextPopup", "OnDragDrop",       "OnDragOver",   "OnEndDock",         "OnEndDrag",
                  "OnEnter",        "OnExit",           "OnKeyDown",    "OnKeyPress",        "OnKeyUp",
                  "OnStartDock",    "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TComboBox::TComboBox(TComponent* owner) : TCustomControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Exclude(csSetCaption);
  style.Exclude(csDoubleClicks);
  SetControlStyle(style);
  SetBounds(0, 0, 145, 21);
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
}

TComboBox::~TComboBox() = default;

// --- Setters -----------------------------------------------------------------------------

void TComboBox::SetStyle(TComboBoxStyle value) {
  if (value < csDropDown || value > csDropDownList) return;
  if (value == style_) return;
  if (dropped_) CloseUp(false);
  style_ = value;
  SetCursor(value != csDropDownList ? crIBeam : crDefault);
  // A list shows only what names an item.
  if (value == csDropDownList) ShowItem(itemIndex_);
  LayoutSimpleList();
  Invalidate();
}

void TComboBox::SetItems(const std::vector<std::string>& value) {
  if (dropped_) CloseUp(false);
  items_ = value;
  if (Editable()) {
    // The text stays; the index finds it in the new items.
    itemIndex_ = FindItem(Text());
  } else {
    ShowItem(itemIndex_ < Count() ? itemIndex_ : -1);
  }
  LayoutSimpleList();
  Invalidate();
}

void TComboBox::SetItemIndex(int value) {
  if (value < -1 || value >= Count() || value == itemIndex_) return;
  ShowItem(value);
}

void TComboBox::ShowItem(int index) {
  itemIndex_ = index;
  showing_ = true;
  TComponentRef<TControl> self(this);
  SetText(index >= 0 ? items_[index] : std::string());
  if (!self) return;
  showing_ = false;
  if (style_ == csSimple && list_) list_->SetItemIndex(itemIndex_);
  Invalidate();
}

int TComboBox::FindItem(const std::string& text) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(items_[i], text)) return i;
  return -1;
}

void TComboBox::SetDropDownCount(int value) {
  dropDownCount_ = std::clamp(value, 1, 100);
}

TListBox* TComboBox::DropList() const {
  return (dropped_ || style_ == csSimple) ? list_ : nullptr;
}

TListBox* TComboBox::List() {
  if (!list_) {
    list_ = new TComboList(this);
    list_->SetTabStop(false);
    list_->SetVisible(false);
    // Only the simple style's list hears the mouse: a choice there is the
    // user's, and the focus stays with (or comes to) the combo box.
    list_->OnClick = [this](TObject*) {
      if (style_ == csSimple) Choose(list_->ItemIndex());
    };
    list_->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
      if (CanFocus() && !Focused()) SetFocus();
    };
  }
  return list_;
}

void TComboBox::LayoutSimpleList() {
  if (style_ != csSimple) {
    // The list lives on the form only while dropped.
    if (list_ && !dropped_ && list_->Parent() == this) {
      list_->SetVisible(false);
      list_->SetParent(nullptr);
    }
    return;
  }
  TListBox* list = List();
  if (list->Parent() != this) list->SetParent(this);
  list->SetFont(Font());
  list->SetEnabled(Enabled());
  list->SetItems(items_);
  list->SetBounds(0, FieldHeight(), Width(), std::max(0, Height() - FieldHeight()));
  list->SetItemIndex(itemIndex_);
  list->SetVisible(true);
}

void TComboBox::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  TCustomControl::GetChildren(
      [&](TComponent* c) {
        if (c != list_) proc(c);
      },
      root);
}

void TComboBox::SetDroppedDown(bool value) {
  if (value == dropped_) return;
  if (!value) {
    CloseUp(false);
    return;
  }
  TForm* form = ParentForm();
  if (!form || !Showing() || !Enabled()) return;
  if (style_ == csSimple) return;
  TComponentRef<TControl> self(this);
  if (OnDropDown) OnDropDown(this);
  if (!self || !ParentForm() || !Showing() || style_ == csSimple) return;
  form = ParentForm();
  List();
  list_->SetVisible(false);
  list_->SetParent(form);
  list_->SetFont(Font());
  list_->SetItems(items_);
  const int rows = std::max(1, std::min(dropDownCount_, Count()));
  const int h = rows * list_->ItemHeight() + 2 * kEdge;
  // Below the field when the form has room, above it otherwise.
  const TPoint o = FormOrigin();
  int top = o.Y + Height();
  if (top + h > form->ClientHeight() && o.Y - h >= 0) top = o.Y - h;
  list_->SetBounds(o.X, top, Width(), h);
  list_->SetItemIndex(itemIndex_);
  list_->BringToFront();
  list_->SetVisible(true);
  dropped_ = true;
  // The combo box keeps the focus and takes every mouse event while the
  // list is open, so that a click anywhere else closes it.
  SetMouseCapture(true);
  Invalidate();
}

void TComboBox::CloseUp(bool accept) {
  if (!dropped_) return;
  dropped_ = false;
  pressedField_ = false;
  const int chosen = list_ ? list_->ItemIndex() : -1;
  if (list_) list_->SetVisible(false);
  if (MouseCapture()) SetMouseCapture(false);
  Invalidate();
  TComponentRef<TControl> self(this);
  if (accept && chosen >= 0) Choose(chosen);
  if (self && OnCloseUp) OnCloseUp(this);
}

void TComboBox::Choose(int index) {
  if (Count() == 0) return;
  index = std::clamp(index, 0, Count() - 1);
  if (index == itemIndex_ && Text() == items_[index]) return;
  TComponentRef<TControl> self(this);
  ShowItem(index);
  if (!self) return;
  if (Editable()) editor_.SelectAll();
  if (OnChange) OnChange(this);
  if (self && OnSelect) OnSelect(this);
}

void TComboBox::Apply() {
  TComponentRef<TControl> self(this);
  const int index = FindItem(Text());
  if (index >= 0 && Text() != items_[index]) {
    ShowItem(index);
    if (!self) return;
    editor_.SelectAll();
    if (OnChange) OnChange(this);
    if (!self) return;
  }
  if (OnSelect) OnSelect(this);
}

// --- Geometry ----------------------------------------------------------------------------

int TComboBox::FieldHeight() const {
  return style_ == csSimple ? std::min(Height(), kSimpleField) : Height();
}

TRect TComboBox::ButtonRect() const {
  const int h = std::max(0, FieldHeight() - 2 * kEdge);
  // The simple style has no button: an empty rectangle at the right edge.
  const int w = style_ == csSimple ? 0 : std::min(h, std::max(0, Width() - 2 * kEdge));
  return TRect(Width() - kEdge - w, kEdge, Width() - kEdge, kEdge + h);
}

TRect TComboBox::FieldRect() const {
  const TRect b = ButtonRect();
  return TRect(kEdge, kEdge, std::max(kEdge, b.Left), b.Bottom);
}

TRect TComboBox::TextArea() const {
  // Where the list style draws its item's text, so that both styles line up.
  const TRect f = FieldRect();
  return TRect(f.Left + 3, f.Top + 1, std::max(f.Left + 3, f.Right - 1), std::max(f.Top + 1, f.Bottom - 1));
}

int TComboBox::DropItemAt(TPoint p) const {
  if (!dropped_ || !list_) return -1;
  const TPoint mine = FormOrigin(), its = list_->FormOrigin();
  return list_->ItemAtPos({p.X + mine.X - its.X, p.Y + mine.Y - its.Y});
}

// --- Paint -------------------------------------------------------------------------------

void TComboBox::Paint() {
  TCanvas* canvas = Canvas();
  TRect r(0, 0, Width(), FieldHeight());
  DrawSunkenEdge(canvas, r);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
  canvas->FillRect(r);
  const TRect field = FieldRect();
  if (Editable()) {
    editor_.Paint(canvas, Enabled() ? Font()->Color() : clGrayText, Focused() && Enabled(),
                  Focused() && !IsDesigning());
  } else {
    PaintListField(canvas, field);
  }
  if (style_ != csSimple) PaintButton(canvas);
}

void TComboBox::PaintListField(TCanvas* canvas, const TRect& field) {
  TRect text(field.Left + 1, field.Top + 1, field.Right - 1, field.Bottom - 1);
  const bool focused = Focused() && !dropped_;
  if (focused) {
    canvas->Brush()->SetColor(clHighlight);
    canvas->FillRect(text);
  }
  canvas->SetFont(Font());
  const TColor color = !Enabled() ? clGrayText : focused ? clHighlightText : Font()->Color();
  if (itemIndex_ >= 0)
    DrawCaption(canvas, items_[itemIndex_], TRect(text.Left + 2, text.Top, text.Right, text.Bottom),
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, true, color);
  if (focused) DrawFocusRect(canvas, text);
}

void TComboBox::PaintButton(TCanvas* canvas) {
  TRect button = ButtonRect();
  canvas->Brush()->SetColor(clBtnFace);
  canvas->FillRect(button);
  if (dropped_) {
    Frame3D(canvas, button, clBtnShadow, clBtnShadow, 1);
    button = TRect(button.Left + 1, button.Top + 1, button.Right + 1, button.Bottom + 1);
  } else {
    DrawRaisedEdge(canvas, button);
  }
  // The down arrow: a small filled triangle in the button's middle.
  const int cx = button.Left + button.Width() / 2, cy = button.Top + button.Height() / 2;
  const TPoint arrow[] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
  const TColor glyph = Enabled() ? clBtnText : clGrayText;
  canvas->Pen()->SetColor(glyph);
  canvas->Brush()->SetColor(glyph);
  canvas->Polygon(arrow);
}

// --- Input -------------------------------------------------------------------------------

void TComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  if (button == mbLeft) {
    if (dropped_) {
      // A press on the list chooses; anywhere else closes it.
      const int index = DropItemAt({x, y});
      if (index >= 0) list_->SetItemIndex(index);
      CloseUp(index >= 0);
      if (!self) return;
    } else if (Editable() && !PtInRect(ButtonRect(), {x, y})) {
      // A press in the editable field places the caret; the focus comes
      // after it, so that entering does not select all.
      editor_.MouseDown(x, shift.Contains(ssShift));
      if (CanFocus() && !Focused()) SetFocus();
      if (!self) return;
    } else {
      if (CanFocus() && !Focused()) SetFocus();
      if (!self) return;
      SetDroppedDown(true);
      if (!self) return;
      pressedField_ = dropped_;
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TComboBox::MouseMove(TShiftState shift, int x, int y) {
  // The list follows the pointer, as a menu does.
  if (dropped_) {
    const int index = DropItemAt({x, y});
    if (index >= 0) list_->SetItemIndex(index);
  } else if (Editable()) {
    editor_.MouseMove(x);
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TComboBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  if (button == mbLeft) editor_.EndSelecting();
  TCustomControl::MouseUp(button, shift, x, y);
  if (!self || button != mbLeft || !dropped_) return;
  // The release of the press that opened the list chooses when it ends on
  // an item (press, drag, release); else the list stays open.
  const bool opening = pressedField_;
  pressedField_ = false;
  if (opening && DropItemAt({x, y}) >= 0) {
    CloseUp(true);
    return;
  }
  // The inherited release let the mouse go; the open list keeps it.
  if (dropped_) SetMouseCapture(true);
}

bool TComboBox::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  TComponentRef<TControl> self(this);
  if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
  if (!self || wheelDelta == 0 || dropped_) return true;
  Choose(itemIndex_ + (wheelDelta > 0 ? -1 : 1));
  return true;
}

void TComboBox::KeyDown(TKey& key, TShiftState shift) {
  TComponentRef<TControl> self(this);
  TCustomControl::KeyDown(key, shift);
  if (!self || key == 0) return;
  if (dropped_) {
    const int at = list_->ItemIndex();
    switch (key) {
      case VK_UP:
        if (shift.Contains(ssAlt))
          CloseUp(true);
        else
          list_->SetItemIndex(std::max(0, at - 1));
        break;
      case VK_DOWN:
        list_->SetItemIndex(std::min(Count() - 1, at + 1));
        break;
      case VK_HOME:
        list_->SetItemIndex(0);
        break;
      case VK_END:
        list_->SetItemIndex(Count() - 1);
        break;
      case VK_RETURN:
      case VK_F4:
        CloseUp(true);
        break;
      case VK_ESCAPE:
        CloseUp(false);
        break;
      default:
        break;
    }
    return;
  }
  if (Editable()) {
    switch (key) {
      case VK_UP:
        Choose(itemIndex_ < 0 ? 0 : itemIndex_ - 1);
        break;
      case VK_DOWN:
        if (shift.Contains(ssAlt))
          SetDroppedDown(true);
        else
          Choose(itemIndex_ + 1);
        break;
      case VK_F4:
        SetDroppedDown(true);
        break;
      case VK_RETURN:
        Apply();
        break;
      default: {
        bool handled = false;
        editor_.KeyDown(key, shift, handled);
        break;
      }
    }
    return;
  }
  switch (key) {
    case VK_UP:
    case VK_LEFT:
      Choose(itemIndex_ < 0 ? 0 : itemIndex_ - 1);
      break;
    case VK_DOWN:
      if (shift.Contains(ssAlt))
        SetDroppedDown(true);
      else
        Choose(itemIndex_ + 1);
      break;
    case VK_RIGHT:
      Choose(itemIndex_ + 1);
      break;
    case VK_HOME:
      Choose(0);
      break;
    case VK_END:
      Choose(Count() - 1);
      break;
    case VK_F4:
      SetDroppedDown(true);
      break;
    default:
      break;
  }
}

void TComboBox::KeyPress(char32_t& key) {
  TComponentRef<TControl> self(this);
  TCustomControl::KeyPress(key);
  if (!self || key == 0) return;
  if (Editable()) {
    editor_.KeyPress(key);
    return;
  }
  if (key < 0x20 || key > 0x7E || Count() == 0) return;
  // The next item after the current one that starts with the letter.
  const auto lower = [](char32_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
  for (int step = 1; step <= Count(); ++step) {
    const int i = (std::max(itemIndex_, -1) + step) % Count();
    if (!items_[i].empty() && lower(static_cast<unsigned char>(items_[i][0])) == lower(key)) {
      if (dropped_)
        list_->SetItemIndex(i);
      else
        Choose(i);
      return;
    }
  }
}

void TComboBox::WMGetDlgCode(TMessage& message) {
  // An open list takes Enter and Escape from the form's default and cancel buttons.
  message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
  if (Editable()) message.Result |= DLGC_HASSETSEL;
  if (dropped_) message.Result |= DLGC_WANTALLKEYS;
}

void TComboBox::CMWantSpecialKey(TMessage& message) {
  TCustomControl::CMWantSpecialKey(message);
  // Enter applies the editable field's text rather than pressing the
  // form's default button.
  if (Editable() && message.WParam == VK_RETURN) message.Result = 1;
}

void TComboBox::WMSetFocus(TMessage& message) {
  TCustomControl::WMSetFocus(message);
  Invalidate();
}

void TComboBox::WMKillFocus(TMessage& message) {
  TCustomControl::WMKillFocus(message);
  editor_.EndSelecting();
  TComponentRef<TControl> self(this);
  CloseUp(false);
  if (self) Invalidate();
}

void TComboBox::WMCancelMode(TMessage& message) {
  TCustomControl::WMCancelMode(message);
  CloseUp(false);
}

void TComboBox::CMEnter(TMessage& message) {
  // Tab into the editable field selects it all; a click places the caret.
  if (Editable() && !editor_.Selecting()) editor_.SelectAll();
  TCustomControl::CMEnter(message);
}

void TComboBox::CMTextChanged(TMessage& message) {
  TComponentRef<TControl> self(this);
  TCustomControl::CMTextChanged(message);
  if (!self) return;
  const bool edited = editor_.TextChanged();
  if (showing_) return;
  if (!Editable()) {
    // A list shows only an item: a text naming one chooses it, any other
    // brings the chosen item's text back.
    const int index = FindItem(Text());
    ShowItem(index >= 0 ? index : itemIndex_);
    return;
  }
  itemIndex_ = FindItem(Text());
  if ((dropped_ || style_ == csSimple) && list_) list_->SetItemIndex(itemIndex_);
  Invalidate();
  if (edited && OnChange) OnChange(this);
}

void TComboBox::CMFontChanged(TMessage& message) {
  TCustomControl::CMFontChanged(message);
  editor_.ScrollToCaret();
  LayoutSimpleList();
}

void TComboBox::Resize() {
  LayoutSimpleList();
  TCustomControl::Resize();
}

void TComboBox::CMEnabledChanged(TMessage& message) {
  TComponentRef<TControl> self(this);
  TCustomControl::CMEnabledChanged(message);
  if (!self) return;
  if (!Enabled()) CloseUp(false);
  if (!self) return;
  LayoutSimpleList();
  Invalidate();
}

void TComboBox::CMVisibleChanged(TMessage& message) {
  TComponentRef<TControl> self(this);
  TCustomControl::CMVisibleChanged(message);
  if (self && !Visible()) CloseUp(false);
}

}  // namespace zuvovez
