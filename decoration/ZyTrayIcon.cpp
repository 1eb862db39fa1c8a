#include "zuvovez/decoration/ZyTrayIcon.h"

#include <cstdint>

#include "zuvovez/foundation/ZyCalc.h"
#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/SysUtils.h"

namespace zuvovez {

const TEnumInfo& ZyTrayIconStyleInfo() {
  static const TEnumInfo info("TZyTrayIconStyle", {"isSingleGauge", "isDualGauge"});
  return info;
}

namespace {

constexpr int kFrameWidth = 15;
constexpr int kFrames = 13;
// A mask colour found in neither strip: every frame is fully opaque.
constexpr TColor kMaskColor = 0x00B8CCB5;
// The classic tooltip field holds 63 characters and the terminating zero.
constexpr std::size_t kTipLength = 63;

const bool kRegistered = [] {
  using T = TZyTrayIcon;
  Publish<T>("TZyTrayIcon", "TComponent")
      .Object("Palette", &T::Palette, &T::SetPalette)
      .Int("Min", &T::Min, &T::SetMin, 0)
      .Int("Max", &T::Max, &T::SetMax, 100)
      .Int("Position", &T::Position, &T::SetPosition, 0)
      .Component("PopupMenu", &T::PopupMenu, &T::SetPopupMenu)
      .String("Hint", &T::Hint, &T::SetHint, "")
      .Bool("Visible", &T::Visible, &T::SetVisible, false)
      .Enum("Style", &T::Style, &T::SetStyle, isSingleGauge, ZyTrayIconStyleInfo())
      .Event("OnChange", &T::OnChange)
      .Event("OnClick", &T::OnClick)
      .Event("OnDblClick", &T::OnDblClick)
      .Event("OnRightClick", &T::OnRightClick, "TMouseEvent");
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyTrayIcon::TZyTrayIcon(TComponent* owner)
    : TComponent(owner),
      images_(std::make_unique<TImageList>(nullptr)),
      icon_(std::make_unique<TIcon>()),
      strip_(std::make_unique<TBitmap>()) {
  images_->SetWidth(kFrameWidth);
  palette_ = ZyMakePart<TZyPalette>([this](TObject* sender) { PaletteModified(sender); });
  LoadBitmaps();
}

TZyTrayIcon::~TZyTrayIcon() {
  SetVisible(false);
}

void TZyTrayIcon::Loaded() {
  TComponent::Loaded();
  LoadBitmaps();
  UpdateSystemTray();
}

// --- Setters -----------------------------------------------------------------------------

void TZyTrayIcon::SetPalette(const TZyPalette* value) {
  palette_->Assign(value);
}

void TZyTrayIcon::PaletteModified(TObject*) {
  LoadBitmaps();
  UpdateSystemTray();
}

void TZyTrayIcon::SetMin(int value) {
  if (value == min_) return;
  // In 64 bits: Max - 1 of the smallest Max would wrap.
  min_ = static_cast<int>(std::min<std::int64_t>(value, std::int64_t{max_} - 1));
  AdjustRange(position_, min_, max_);
  UpdateSystemTray();
}

void TZyTrayIcon::SetMax(int value) {
  if (value == max_) return;
  max_ = static_cast<int>(std::max<std::int64_t>(std::int64_t{min_} + 1, value));
  AdjustRange(position_, min_, max_);
  UpdateSystemTray();
}

void TZyTrayIcon::SetPosition(int value) {
  if (value == position_) return;
  AdjustRange(value, min_, max_);
  position_ = value;
  UpdateSystemTray();
  Change();
}

void TZyTrayIcon::SetHint(const std::string& value) {
  if (CompareText(value, hint_) == 0) return;
  hint_ = value;
  UpdateSystemTray();
}

void TZyTrayIcon::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  UpdateSystemTray();
}

void TZyTrayIcon::SetStyle(TZyTrayIconStyle value) {
  if (value == style_ || (value != isSingleGauge && value != isDualGauge)) return;
  style_ = value;
  stripName_ = style_ == isSingleGauge ? "ICGAUGE" : "ICLEVELS";
  LoadBitmaps();
  UpdateSystemTray();
}

void TZyTrayIcon::Change() {
  if (!OnChange) return;
  TNotifyEvent handler = OnChange;
  handler(this);
}

// --- Geometry ----------------------------------------------------------------------------

int TZyTrayIcon::IconIndex() const {
  // In 64 bits: the offset and the range may each exceed the int range.
  const std::int64_t index = (std::int64_t{position_} - min_) * (kFrames - 1) / (std::int64_t{max_} - min_);
  return static_cast<int>(std::clamp<std::int64_t>(index, 0, kFrames - 1));
}

TTrayImage TZyTrayIcon::Frame() const {
  return TrayImageOf(*icon_);
}

std::string TZyTrayIcon::Tip() const {
  if (hint_.size() <= kTipLength) return hint_;
  // Cut at a character boundary: never in the middle of a UTF-8 sequence.
  std::size_t n = kTipLength;
  while (n > 0 && (static_cast<unsigned char>(hint_[n]) & 0xC0) == 0x80) --n;
  return hint_.substr(0, n);
}

void TZyTrayIcon::LoadBitmaps() {
  strip_->LoadFromResourceName(stripName_);
  PaletteToBMP(strip_.get(), clGreen, clLime, palette_.get());
  images_->Clear();
  images_->AddMasked(strip_.get(), kMaskColor);
}

void TZyTrayIcon::UpdateSystemTray() {
  if (IsDesigning() || IsLoading()) return;
  if (visible_) {
    images_->GetIcon(IconIndex(), icon_.get());
    if (trayId_ == 0) {
      service_ = TrayService();
      if (!service_) return;
      trayId_ =
          service_->Add(Frame(), Tip(), [ref = TComponentRef<TZyTrayIcon>(this)](TTrayAction a, TPoint p) {
            if (TZyTrayIcon* self = ref.Get()) self->TrayAction(a, p);
          });
    } else {
      service_->Modify(trayId_, Frame(), Tip());
    }
  } else if (trayId_ != 0) {
    // The service may have been replaced since (tests install fresh ones).
    if (service_ == TrayService()) service_->Delete(trayId_);
    trayId_ = 0;
    service_ = nullptr;
  }
}

// --- Input -------------------------------------------------------------------------------

void TZyTrayIcon::TrayAction(TTrayAction action, TPoint screenPos) {
  switch (action) {
    case TTrayAction::LeftUp:
      if (OnClick) {
        TNotifyEvent handler = OnClick;
        handler(this);
      }
      break;
    case TTrayAction::LeftDoubleClick:
      if (OnDblClick) {
        TNotifyEvent handler = OnDblClick;
        handler(this);
      }
      break;
    case TTrayAction::RightUp:
      DoRightClick(screenPos);
      break;
  }
}

void TZyTrayIcon::DoRightClick(TPoint screenPos) {
  // The tray reports where the click was; on a desktop that shows the icon
  // elsewhere than the pointer (a panel's menu request) that is the right
  // place for the menu. OnRightClick comes once the menu has closed, with
  // the position of the click; an icon freed meanwhile reports nothing.
  TComponentRef<TZyTrayIcon> self(this);
  auto fire = [self, screenPos]() {
    TZyTrayIcon* icon = self.Get();
    if (!icon || !icon->OnRightClick) return;
    TMouseEvent handler = icon->OnRightClick;
    handler(icon, mbRight, TShiftState{}, screenPos.X, screenPos.Y);
  };
  if (TPopupMenu* menu = popupMenu_.Get()) {
    menu->SetPopupComponent(this);
    menu->Popup(screenPos.X, screenPos.Y, fire);
  } else {
    fire();
  }
}

}  // namespace zuvovez
