// TZyBlotter: the bevel and the black interior, children aligned inside
// the bevel as it changes, the bands a resize invalidates, growing for a
// docked client, and the tool-control answer.
#include <gtest/gtest.h>

#include "tests/support/FormTestSupport.h"
#include "tests/support/TestSupport.h"
#include "zuvovez/decoration/ZyBlotter.h"
#include "zuvovez/host/controls/CustomControl.h"

namespace zuvovez {
namespace {

constexpr int kX = 10;
constexpr int kY = 20;

class BlotterTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 320, 200, clWhite);
    blotter = Place(new TZyBlotter(form.get()), kX, kY);
    child = new TCustomControl(form.get());
    child->SetParent(blotter);
    child->SetAlign(alClient);
    form->PaintPending();
  }
  TRect ChildRect() const { return child->BoundsRect(); }
  TZyBlotter* blotter = nullptr;
  TCustomControl* child = nullptr;
};

TEST_F(BlotterTest, NewBlotterIsARaisedAndALoweredRingAroundBlack) {
  EXPECT_EQ(blotter->Width(), 185);
  EXPECT_EQ(blotter->Height(), 75);
  EXPECT_TRUE(blotter->UseDockManager());
  EXPECT_FALSE(blotter->DockSite());
  EXPECT_TRUE(blotter->FullRepaint());
  EXPECT_EQ(ChildRect(), TRect(2, 2, 183, 73));

  child->SetVisible(false);
  form->PaintPending();
  const TCanvas& c = *form->Buffer()->Canvas();
  // Top-left corner: lime over green (raised outer), green over lime (lowered inner).
  EXPECT_EQ(testing::Dump(c, TRect(kX, kY, kX + 4, kY + 4), {{clLime, 'l'}, {clGreen, 'g'}, {clBlack, '.'}}),
            "llll\n"
            "lggg\n"
            "lg..\n"
            "lg..\n");
  EXPECT_EQ(testing::CountColor(c, TRect(kX + 2, kY + 2, kX + 183, kY + 73), clBlack), 181 * 71);
  EXPECT_EQ(c.Pixel(kX + 184, kY + 74), clGreen);
  EXPECT_EQ(c.Pixel(kX + 183, kY + 73), clLime);
}

TEST_F(BlotterTest, BevelChangesLayTheChildrenOutAgain) {
  blotter->Bevel()->SetBorderWidth(3);
  EXPECT_EQ(ChildRect(), TRect(5, 5, 180, 70));
  child->SetVisible(false);
  form->PaintPending();
  const TCanvas& c = *form->Buffer()->Canvas();
  // The three-pixel green band lies between the rings.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(c.Pixel(kX + 90, kY + i), clGreen) << i;
  EXPECT_EQ(c.Pixel(kX + 90, kY + 4), clGreen);  // the inner ring's shadow side
  EXPECT_EQ(c.Pixel(kX + 90, kY + 5), clBlack);

  blotter->Bevel()->SetOuterStyle(bsNone);
  blotter->Bevel()->SetInnerStyle(bsNone);
  blotter->Bevel()->SetBorderWidth(0);
  EXPECT_EQ(blotter->BevelWidth(), 0);
  child->SetVisible(true);
  EXPECT_EQ(ChildRect(), TRect(0, 0, 185, 75));

  // Huge widths saturate: the area inside is empty, not wrapped around.
  blotter->Bevel()->SetBorderWidth(2147483647);
  blotter->Bevel()->SetOuterStyle(bsRaised);
  EXPECT_EQ(blotter->BevelWidth(), 2147483647);
  TRect r = blotter->ClientRect();
  blotter->AdjustClientRect(r);
  EXPECT_EQ(r, TRect(92, 37, 92, 37));  // empty, in the middle
  form->PaintPending();
}

TEST_F(BlotterTest, WithoutFullRepaintAResizeInvalidatesOnlyTheOldBevelBands) {
  struct Case {
    bool FullRepaint;
    int BorderWidth;
    bool NoRings;
    int NewWidth;
    int NewHeight;
    std::vector<TRect> Damage;  // client coordinates of the blotter
  };
  const Case cases[] = {
      {false, 0, false, 200, 75, {TRect(182, 0, 185, 75)}},
      {false, 0, false, 185, 90, {TRect(0, 72, 185, 75)}},
      {false, 3, false, 185, 90, {TRect(0, 69, 185, 75)}},
      {false, 0, true, 200, 90, {}},
      {true, 0, false, 200, 75, {TRect(0, 0, 185, 75)}},
  };
  for (const Case& c : cases) {
    blotter->SetFullRepaint(c.FullRepaint);
    blotter->Bevel()->SetBorderWidth(c.BorderWidth);
    blotter->Bevel()->SetOuterStyle(c.NoRings ? bsNone : bsRaised);
    blotter->Bevel()->SetInnerStyle(c.NoRings ? bsNone : bsLowered);
    form->PaintPending();
    ASSERT_TRUE(form->PendingDamage().empty());
    // The message as the window system sends it after a resize.
    TWindowPos wp{kX, kY, c.NewWidth, c.NewHeight, SWP_NOMOVE};
    blotter->Perform(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<std::intptr_t>(&wp));
    std::vector<TRect> damage = form->PendingDamage();
    std::vector<TRect> expected;
    for (TRect r : c.Damage) expected.push_back(TRect(r.Left + kX, r.Top + kY, r.Right + kX, r.Bottom + kY));
    EXPECT_EQ(damage, expected) << c.NewWidth << "x" << c.NewHeight << " full " << c.FullRepaint;
    // Back to the size the blotter has.
    TWindowPos back{kX, kY, 185, 75, SWP_NOMOVE};
    blotter->Perform(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<std::intptr_t>(&back));
  }
}

// A client that notes the site's bounds at the moment it is docked, which
// is when the base handling of CM_DOCKCLIENT takes it in.
class TNotingClient : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  void SetParent(TWinControl* parent) override {
    if (parent) SiteBounds = parent->BoundsRect();
    TCustomControl::SetParent(parent);
  }
  TRect SiteBounds;
};

TEST_F(BlotterTest, AutoSizeSitesGrowForADockedClientBeforeItDocks) {
  struct Case {
    TAlign Align;
    TRect After;  // bounds when a client of dock size 30 x 40 is taken in
  };
  // Empty sites along each edge of the 320 x 200 form.
  const Case cases[] = {
      {alBottom, TRect(0, 160, 320, 200)},  // grows upward
      {alTop, TRect(0, 0, 320, 40)},
      {alRight, TRect(290, 0, 320, 200)},  // grows leftward
      {alLeft, TRect(0, 0, 30, 200)},
  };
  child->SetParent(nullptr);
  for (const Case& c : cases) {
    blotter->SetAutoSize(false);
    blotter->SetAlign(c.Align);
    const bool vertical = c.Align == alTop || c.Align == alBottom;
    if (vertical) {
      blotter->SetHeight(0);
    } else {
      blotter->SetWidth(0);
    }
    blotter->SetAutoSize(true);
    auto* client = new TNotingClient(form.get());
    TDockClientInfo info{client, TRect(500, 500, 530, 540), TPoint(510, 510)};
    blotter->Perform(CM_DOCKCLIENT, 0, reinterpret_cast<std::intptr_t>(&info));
    EXPECT_EQ(client->SiteBounds, c.After) << c.Align;
    EXPECT_EQ(client->Parent(), blotter);
    delete client;
  }
  // Without AutoSize the size stays.
  blotter->SetAutoSize(false);
  blotter->SetAlign(alNone);
  blotter->SetBounds(0, 0, 100, 0);
  auto* client = new TNotingClient(form.get());
  TDockClientInfo info{client, TRect(0, 0, 30, 40), TPoint()};
  blotter->Perform(CM_DOCKCLIENT, 0, reinterpret_cast<std::intptr_t>(&info));
  EXPECT_EQ(client->SiteBounds.Height(), 0);
}

TEST_F(BlotterTest, LockedAnswersTheToolControlQuery) {
  EXPECT_EQ(blotter->Perform(CM_ISTOOLCONTROL), 1);
  blotter->SetLocked(true);
  EXPECT_EQ(blotter->Perform(CM_ISTOOLCONTROL), 0);
}

}  // namespace
}  // namespace zuvovez
