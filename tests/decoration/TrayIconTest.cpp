// TZyTrayIcon on the headless tray: the frame chosen by Position, the
// range rules, what reaches the tray and when, the strips' pixels and the
// palette, and the three mouse actions with the popup menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "zuvovez/decoration/ZyTrayIcon.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/HeadlessTrayService.h"
#include "zuvovez/host/controls/Menus.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/streaming/FormReader.h"

namespace zuvovez {
namespace {

class TrayIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplication();
    ws = &UseHeadless();
    tray = &UseHeadlessTray();
    owner = std::make_unique<TComponent>(nullptr);
    icon = new TZyTrayIcon(owner.get());
    icon->OnChange = [this](TObject*) { events.push_back("change"); };
    icon->OnClick = [this](TObject*) { events.push_back("click"); };
    icon->OnDblClick = [this](TObject*) { events.push_back("dblclick"); };
  }
  void TearDown() override {
    owner.reset();
    ResetTrayService();
    ResetApplication();
  }
  // A pixel of the frame the tray shows, as 0xRRGGBB.
  std::uint32_t Shown(int x, int y) const {
    const auto* i = tray->Single();
    return i ? i->Image.Argb[y * i->Image.Width + x] & 0xFFFFFF : 0xDEADu;
  }

  THeadlessWindowSystem* ws = nullptr;
  THeadlessTrayService* tray = nullptr;
  std::unique_ptr<TComponent> owner;
  TZyTrayIcon* icon = nullptr;
  std::vector<std::string> events;
};

TEST_F(TrayIconTest, PositionSelectsTheFrame) {
  struct Case {
    int Min, Max, Position, Frame;
  };
  const Case cases[] = {{0, 100, 0, 0},
                        {0, 100, 49, 5},
                        {0, 100, 50, 6},
                        {0, 100, 100, 12},
                        {10, 20, 15, 6},
                        {-2147483647 - 1, 2147483647, 2147483647, 12},
                        {-2147483647 - 1, 2147483647, 0, 6}};
  for (const Case& c : cases) {
    icon->SetMin(-2147483647 - 1);
    icon->SetMax(c.Max);
    icon->SetMin(c.Min);
    icon->SetPosition(c.Position);
    EXPECT_EQ(icon->IconIndex(), c.Frame) << c.Min << " " << c.Max << " " << c.Position;
  }
}

TEST_F(TrayIconTest, BoundsKeepApartAndClampThePositionSilently) {
  icon->SetPosition(50);
  events.clear();
  icon->SetMax(0);
  EXPECT_EQ(icon->Max(), 1);
  EXPECT_EQ(icon->Position(), 1);
  icon->SetMax(100);
  icon->SetMin(100);
  EXPECT_EQ(icon->Min(), 99);
  EXPECT_EQ(icon->Position(), 99);
  EXPECT_TRUE(events.empty());

  icon->SetMin(0);
  icon->SetPosition(100);
  events.clear();
  icon->SetVisible(true);
  const int before = tray->Single()->Modifications;
  // A value that differs from the stored one fires even if clamping keeps it.
  icon->SetPosition(500);
  EXPECT_EQ(icon->Position(), 100);
  EXPECT_EQ(events, std::vector<std::string>{"change"});
  EXPECT_EQ(tray->Single()->Modifications, before + 1);
}

TEST_F(TrayIconTest, TheTrayShowsTheIconOnlyWhileVisibleAtRunTime) {
  icon->SetHint("Level");
  EXPECT_TRUE(tray->Icons().empty());
  icon->SetVisible(true);
  ASSERT_NE(tray->Single(), nullptr);
  EXPECT_EQ(tray->Single()->Tip, "Level");
  EXPECT_EQ(tray->Single()->Image.Width, 15);
  EXPECT_EQ(tray->Single()->Image.Height, 16);

  // A change of case is no change.
  icon->SetHint("LEVEL");
  EXPECT_EQ(icon->Hint(), "Level");
  EXPECT_EQ(tray->Single()->Modifications, 0);
  // A long hint is kept whole, the tooltip takes 63 characters.
  const std::string longHint(80, 'x');
  icon->SetHint(longHint);
  EXPECT_EQ(icon->Hint(), longHint);
  EXPECT_EQ(tray->Single()->Tip, std::string(63, 'x'));

  icon->SetVisible(false);
  EXPECT_TRUE(tray->Icons().empty());
  icon->SetVisible(true);
  EXPECT_EQ(tray->Adds(), 2);
  delete icon;  // freeing takes it out
  EXPECT_TRUE(tray->Icons().empty());
  EXPECT_EQ(tray->Deletes(), 2);
}

TEST_F(TrayIconTest, NothingReachesTheTrayWhileDesigningOrLoading) {
  icon->SetDesigning(true);
  icon->SetVisible(true);
  icon->SetPosition(40);
  EXPECT_TRUE(tray->Icons().empty());

  // Stored with Visible before Position: added once, when loading has
  // ended, with the stored position.
  std::unique_ptr<TComponent> form(
      ReadComponentText("object F: TForm\n"
                        "  object Tray: TZyTrayIcon\n"
                        "    Visible = True\n"
                        "    Position = 50\n"
                        "    Hint = 'Level'\n"
                        "  end\n"
                        "end\n",
                        nullptr));
  ASSERT_NE(tray->Single(), nullptr);
  EXPECT_EQ(tray->Adds(), 1);
  EXPECT_EQ(tray->Single()->Modifications, 0);
  EXPECT_EQ(tray->Single()->Tip, "Level");
  // Frame 6: the bottom six rows of the display lit.
  EXPECT_EQ(Shown(5, 13), 0x00FF00u);
  EXPECT_EQ(Shown(5, 8), 0x00FF00u);
  EXPECT_EQ(Shown(5, 7), 0x000000u);
}

TEST_F(TrayIconTest, StripsAndPalette) {
  icon->SetVisible(true);
  // Frame 0 of the single gauge: the sunken box, rows alternating green and black.
  EXPECT_EQ(Shown(0, 0), 0x808080u);
  EXPECT_EQ(Shown(1, 1), 0x808080u);
  EXPECT_EQ(Shown(14, 15), 0xFFFFFFu);
  EXPECT_EQ(Shown(13, 14), 0xFFFFFFu);
  EXPECT_EQ(Shown(2, 2), 0x008000u);
  EXPECT_EQ(Shown(12, 3), 0x000000u);
  EXPECT_EQ(Shown(12, 13), 0x000000u);
  icon->SetPosition(100);
  EXPECT_EQ(Shown(2, 2), 0x00FF00u);
  EXPECT_EQ(Shown(12, 3), 0x00FF00u);

  // The palette recolours the keys: Low the unlit green rows, High the lit.
  icon->SetPosition(0);
  icon->Palette()->SetLow(clRed);
  icon->Palette()->SetHigh(clYellow);
  EXPECT_EQ(Shown(2, 2), 0xFF0000u);
  icon->SetPosition(100);
  EXPECT_EQ(Shown(2, 2), 0xFFFF00u);

  // The two-bar strip has no green: its unlit rows stay black.
  icon->SetStyle(isDualGauge);
  icon->SetPosition(50);
  for (int y = 2; y <= 13; ++y) {
    const std::uint32_t want = y >= 8 ? 0xFFFF00u : 0x000000u;
    EXPECT_EQ(Shown(3, y), want) << y;
    EXPECT_EQ(Shown(11, y), want) << y;
    EXPECT_EQ(Shown(7, y), 0xC0C0C0u) << y;
  }
  icon->SetStyle(static_cast<TZyTrayIconStyle>(9));
  EXPECT_EQ(icon->Style(), isDualGauge);
}

TEST_F(TrayIconTest, MouseActionsReachTheEventsAndTheMenu) {
  icon->SetVisible(true);
  const TTrayIconId id = tray->SingleId();
  tray->DoubleClick(id, {700, 10});
  EXPECT_EQ(events, (std::vector<std::string>{"click", "dblclick", "click"}));

  auto* menu = new TPopupMenu(owner.get());
  auto* item = new TMenuItem(menu);
  item->SetCaption("Show gallery");
  item->OnClick = [this](TObject*) { events.push_back("item"); };
  menu->Items()->Add(item);
  icon->SetPopupMenu(menu);
  std::vector<TPoint> at;
  icon->OnRightClick = [&](TObject* sender, TMouseButton button, TShiftState, int x, int y) {
    EXPECT_EQ(sender, icon);
    EXPECT_EQ(button, mbRight);
    EXPECT_EQ(ws->OpenPopup(), nullptr) << "OnRightClick while the menu is open";
    at.push_back({x, y});
    events.push_back("right");
  };
  // The report waits for the menu, whether an item was chosen or the menu
  // was dismissed, and then comes once with the position of the click.
  for (const bool choose : {true, false}) {
    SCOPED_TRACE(choose ? "chosen" : "dismissed");
    events.clear();
    at.clear();
    tray->RightClick(id, {700, 12});
    ASSERT_NE(ws->OpenPopup(), nullptr);
    EXPECT_EQ(ws->OpenPopup()->Pos.X, 700);
    EXPECT_EQ(ws->OpenPopup()->Pos.Y, 12);
    Application()->ProcessMessages();
    EXPECT_TRUE(events.empty());
    if (choose) {
      ASSERT_TRUE(ws->ChoosePopupItem("Show gallery"));
    } else {
      ws->DismissPopup();
    }
    Application()->ProcessMessages();
    Application()->ProcessMessages();
    EXPECT_EQ(events,
              choose ? (std::vector<std::string>{"item", "right"}) : (std::vector<std::string>{"right"}));
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0].X, 700);
    EXPECT_EQ(at[0].Y, 12);
  }

  // A freed menu is forgotten; the right click reports at once.
  delete menu;
  EXPECT_EQ(icon->PopupMenu(), nullptr);
  events.clear();
  at.clear();
  tray->RightClick(id, {5, 6});
  EXPECT_EQ(ws->OpenPopup(), nullptr);
  ASSERT_EQ(at.size(), 1u);
  EXPECT_EQ(at[0].X, 5);
}

// The icon or its menu freed while the menu is open: the icon reports only
// while it lives, once, and nothing touches freed objects (ASan watches).
TEST_F(TrayIconTest, FreeingWhileTheMenuIsOpen) {
  icon->SetVisible(true);
  const TTrayIconId id = tray->SingleId();
  int rightClicks = 0;
  icon->OnRightClick = [&](TObject*, TMouseButton, TShiftState, int, int) { ++rightClicks; };

  // The menu freed while open ends the showing at once.
  auto* menu = new TPopupMenu(owner.get());
  icon->SetPopupMenu(menu);
  tray->RightClick(id, {1, 2});
  ASSERT_NE(ws->OpenPopup(), nullptr);
  EXPECT_TRUE(menu->IsOpen());
  delete menu;
  EXPECT_EQ(rightClicks, 1);
  ws->DismissPopup();
  Application()->ProcessMessages();
  EXPECT_EQ(rightClicks, 1);

  // The icon freed while open: closing the menu afterwards reports nothing.
  menu = new TPopupMenu(owner.get());
  auto* item = new TMenuItem(menu);
  item->SetCaption("Quit");
  menu->Items()->Add(item);
  icon->SetPopupMenu(menu);
  int closes = 0;
  menu->OnClose = [&](TObject* sender) {
    EXPECT_EQ(sender, menu);
    EXPECT_FALSE(menu->IsOpen());
    ++closes;
  };
  tray->RightClick(id, {1, 2});
  delete icon;
  icon = nullptr;
  ASSERT_TRUE(ws->ChoosePopupItem("Quit"));
  Application()->ProcessMessages();
  EXPECT_EQ(rightClicks, 1);
  EXPECT_EQ(closes, 1);
}

TEST_F(TrayIconTest, WithoutAServiceVisibleStillWorks) {
  SetTrayService(nullptr);
  icon->SetVisible(true);
  EXPECT_TRUE(icon->Visible());
  EXPECT_FALSE(icon->InTray());
  icon->SetPosition(30);
  icon->SetVisible(false);
}

}  // namespace
}  // namespace zuvovez
