// TZyTrayIcon: a small level indicator in the desktop's notification area.
// The icon is one of 13 frames of a built-in strip (an empty gauge at frame
// 0, a full one at 12) chosen by Position within Min .. Max and coloured by
// the palette. A left click, a double click and a right click on it fire
// events; a right click also opens the assigned popup menu where the click
// was and reports the click once the menu has closed. The icon shows only at run time, never while a form is
// designed, and goes from the notification area when hidden or freed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/host/controls/ControlTypes.h"
#include "zuvovez/host/controls/Icon.h"
#include "zuvovez/host/controls/ImageList.h"
#include "zuvovez/host/controls/Menus.h"
#include "zuvovez/host/controls/TrayService.h"
#include "zuvovez/host/core/Component.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/graphics/Bitmap.h"

namespace zuvovez {

// Which strip supplies the frames: "ICGAUGE" or "ICLEVELS".
enum TZyTrayIconStyle : std::uint8_t { isSingleGauge, isDualGauge };
const TEnumInfo& ZyTrayIconStyleInfo();

class TZyTrayIcon : public TComponent {
 public:
  // --- Construction ---
  explicit TZyTrayIcon(TComponent* owner);
  // Takes the icon out of the notification area first.
  ~TZyTrayIcon() override;
  // Shows an icon stored with Visible once the form has finished loading.
  void Loaded() override;

  // --- Setters --- (each updates the tray when the icon is shown)
  // The owned palette: High replaces the strips' lime, Low their green.
  TZyPalette* Palette() const { return palette_.get(); }
  void SetPalette(const TZyPalette* value);
  // Max stays at least 1 above Min; a changed bound clamps Position
  // without OnChange.
  int Min() const { return min_; }
  void SetMin(int value);
  int Max() const { return max_; }
  void SetMax(int value);
  // Clamped into Min .. Max; fires OnChange when the given value differs
  // from the stored one, even if clamping keeps the stored value.
  int Position() const { return position_; }
  void SetPosition(int value);
  TPopupMenu* PopupMenu() const { return popupMenu_.Get(); }
  void SetPopupMenu(TPopupMenu* value) { popupMenu_ = value; }
  // The tooltip; a change of letter case only is ignored. The tooltip shows
  // the first 63 characters.
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  TZyTrayIconStyle Style() const { return style_; }
  void SetStyle(TZyTrayIconStyle value);

  // --- Geometry ---
  // The frame shown: (Position - Min) * 12 div (Max - Min).
  int IconIndex() const;
  // The current frame as the tray shows it, and whether it is in the tray.
  const TIcon* Icon() const { return icon_.get(); }
  TTrayImage Frame() const;
  bool InTray() const { return trayId_ != 0; }

  TNotifyEvent OnChange;
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnRightClick;

 protected:
  virtual void Change();
  void LoadBitmaps();
  void UpdateSystemTray();

  // --- Input ---
  void TrayAction(TTrayAction action, TPoint screenPos);
  void DoRightClick(TPoint screenPos);

 private:
  void PaletteModified(TObject* sender);
  std::string Tip() const;

  std::unique_ptr<TZyPalette> palette_;
  std::unique_ptr<TImageList> images_;
  std::unique_ptr<TIcon> icon_;
  std::unique_ptr<TBitmap> strip_;
  std::string stripName_ = "ICGAUGE";
  TComponentRef<TPopupMenu> popupMenu_;
  std::string hint_;
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  bool visible_ = false;
  TZyTrayIconStyle style_ = isSingleGauge;
  // The icon as the tray service knows it (0 while not in the tray), and
  // the service it was added to.
  TTrayIconId trayId_ = 0;
  TTrayService* service_ = nullptr;
};

}  // namespace zuvovez
