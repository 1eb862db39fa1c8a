// The painting model: damage collected by Invalidate and painted when idle,
// Repaint at once, opaque and transparent windowless controls over their
// parent, windowed children on top, drawing outside Paint, and the pixels
// that one change costs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "zuvovez/host/controls/CustomControl.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/GraphicControl.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"

namespace zuvovez {
namespace {

// A windowless box that fills its client area with Color (or, when
// transparent, only a 2 x 2 dot at its top-left) and counts its paints.
class TBox : public TGraphicControl {
 public:
  TBox(TComponent* owner, TWinControl* parent, TRect bounds, TColor color, bool opaque)
      : TGraphicControl(owner) {
    TControlStyle s = ControlStyle();
    if (opaque)
      s.Include(csOpaque);
    else
      s.Exclude(csOpaque);
    SetControlStyle(s);
    SetBoundsRect(bounds);
    SetColor(color);
    SetParent(parent);
  }
  int paints = 0;
  TRect lastClip;

 protected:
  void Paint() override {
    ++paints;
    lastClip = Canvas()->ClipRect();
    Canvas()->Brush()->SetColor(Color());
    if (ControlStyle().Contains(csOpaque))
      Canvas()->FillRect(ClientRect());
    else
      Canvas()->FillRect(TRect(0, 0, 2, 2));
  }
};

// A windowed control that paints its area with Color and a 1-pixel frame.
class TPanelBox : public TCustomControl {
 public:
  TPanelBox(TComponent* owner, TWinControl* parent, TRect bounds, TColor color) : TCustomControl(owner) {
    SetBoundsRect(bounds);
    SetColor(color);
    SetParent(parent);
  }
  int paints = 0;

 protected:
  void Paint() override {
    ++paints;
    Canvas()->Brush()->SetColor(clBlack);
    Canvas()->FrameRect(ClientRect());
  }
};

class PaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ws = &UseHeadless();
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(10, 10, 120, 90);
    form->SetColor(clWhite);
    form->Show();
  }
  TColor At(int x, int y) const { return form->Buffer()->GetPixelColor(x, y); }
  TColor OnScreen(int x, int y) const { return PixelToColor(ws->WindowPixel(form->WindowId(), x, y)); }
  THeadlessWindowSystem* ws = nullptr;
  std::unique_ptr<TForm> form;
};

TEST_F(PaintTest, InvalidateWaitsForIdleRepaintPaintsAtOnce) {
  form->PaintPending();
  TBox* box = new TBox(form.get(), form.get(), Bounds(10, 10, 20, 20), clRed, true);
  EXPECT_EQ(At(15, 15), clWhite);  // not painted before the loop is idle
  EXPECT_TRUE(form->HasPendingPaint());
  form->PaintPending();
  EXPECT_EQ(At(15, 15), clRed);
  EXPECT_EQ(OnScreen(15, 15), clRed);
  EXPECT_EQ(box->paints, 1);

  box->SetColor(clBlue);  // Invalidate: pending
  EXPECT_EQ(At(15, 15), clRed);
  box->Repaint();
  EXPECT_EQ(At(15, 15), clBlue);
  EXPECT_EQ(OnScreen(15, 15), clBlue);
  EXPECT_EQ(box->paints, 2);
  // The pending damage was painted by the Repaint: nothing is left.
  form->PaintPending();
  EXPECT_EQ(box->paints, 2);
}

TEST_F(PaintTest, IdleLoopPaintsAndPresentsNothing) {
  new TBox(form.get(), form.get(), Bounds(10, 10, 20, 20), clRed, true);
  form->PaintPending();
  ws->ResetCounters();
  form->ResetPaintStats();
  EXPECT_FALSE(form->HasPendingPaint());
  form->PaintPending();
  EXPECT_EQ(ws->PresentCalls(), 0u);
  EXPECT_EQ(form->PaintStats().ControlPaints, 0u);
  EXPECT_EQ(form->PaintStats().ErasedPixels, 0u);
}

TEST_F(PaintTest, TransparentControlShowsParentBeneathOpaqueOneDoesNotNeedIt) {
  TBox* glass = new TBox(form.get(), form.get(), Bounds(10, 10, 20, 20), clRed, false);
  TBox* solid = new TBox(form.get(), form.get(), Bounds(50, 10, 20, 20), clBlue, true);
  form->PaintPending();
  EXPECT_EQ(At(10, 10), clRed);    // the dot
  EXPECT_EQ(At(20, 20), clWhite);  // the form shows through
  EXPECT_EQ(At(60, 20), clBlue);

  // Invalidating the transparent control erases the form beneath it first.
  form->SetColor(clYellow);
  form->PaintPending();
  form->ResetPaintStats();
  form->SetColor(clYellow);
  glass->Invalidate();
  form->PaintPending();
  EXPECT_EQ(At(20, 20), clYellow);
  EXPECT_EQ(form->PaintStats().ErasedPixels, 20u * 20u);

  // The opaque one is painted straight over its old image.
  form->ResetPaintStats();
  solid->Invalidate();
  form->PaintPending();
  EXPECT_EQ(form->PaintStats().ErasedPixels, 0u);
  EXPECT_EQ(form->PaintStats().DrawnPixels, 20u * 20u);
}

TEST_F(PaintTest, WindowedChildrenPaintOverWindowlessSiblings) {
  TPanelBox* panel = new TPanelBox(form.get(), form.get(), Bounds(20, 20, 40, 40), clGreen);
  // Created later, but windowless: it stays beneath the windowed panel.
  new TBox(form.get(), form.get(), Bounds(10, 10, 30, 30), clRed, true);
  // A windowless child of the panel paints on the panel, clipped to it.
  TBox* inner = new TBox(form.get(), panel, Bounds(30, 30, 20, 20), clBlue, true);
  form->PaintPending();
  EXPECT_EQ(At(15, 15), clRed);
  EXPECT_EQ(At(25, 25), clGreen);  // the panel's erased background covers the box
  EXPECT_EQ(At(20, 20), clBlack);  // its frame
  EXPECT_EQ(At(55, 55), clBlue);   // panel (20,20) + (30,30) .. clipped at 60
  EXPECT_EQ(At(60, 60), clWhite);  // outside the panel: the child does not spill
  EXPECT_EQ(inner->lastClip, TRect(0, 0, 10, 10));
}

TEST_F(PaintTest, DrawingOutsidePaintReachesTheScreenClippedToTheControl) {
  TBox* box = new TBox(form.get(), form.get(), Bounds(30, 30, 10, 10), clRed, true);
  form->PaintPending();
  ws->ResetCounters();
  box->Canvas()->Brush()->SetColor(clLime);
  box->Canvas()->FillRect(TRect(-20, -20, 50, 50));
  EXPECT_EQ(At(35, 35), clLime);
  EXPECT_EQ(OnScreen(35, 35), clLime);  // presented without waiting for the loop
  EXPECT_EQ(At(29, 35), clWhite);       // clipped to the control
  EXPECT_EQ(At(40, 35), clWhite);
  EXPECT_EQ(ws->PresentedPixels(), 100u);
  EXPECT_EQ(form->PaintStats().OutsidePaintPixels, 100u);
}

TEST_F(PaintTest, WideOpaqueControlsAreNotErasedUnder) {
  form->SetBounds(10, 10, 300, 100);
  form->SetColor(clYellow);
  new TBox(form.get(), form.get(), Bounds(0, 10, 200, 20), clBlue, true);  // wide: a hole
  new TBox(form.get(), form.get(), Bounds(0, 40, 40, 20), clRed, true);    // narrow: erased under
  new TBox(form.get(), form.get(), Bounds(0, 70, 200, 20), clRed, false);  // transparent
  form->PaintPending();
  form->ResetPaintStats();
  form->Invalidate();
  form->PaintPending();
  const std::uint64_t area = static_cast<std::uint64_t>(form->ClientWidth()) * form->ClientHeight();
  EXPECT_EQ(form->PaintStats().ErasedPixels, area - 200u * 20u);
  EXPECT_EQ(At(100, 20), clBlue);
  EXPECT_EQ(At(20, 50), clRed);
  EXPECT_EQ(At(140, 85), clYellow);  // the transparent one shows the form
}

TEST_F(PaintTest, OneChangeOnABusyFormRepaintsOnlyThatControl) {
  std::vector<TBox*> boxes;
  for (int i = 0; i < 200; ++i)
    boxes.push_back(new TBox(form.get(), form.get(), Bounds((i % 12) * 10, (i / 12) * 5, 8, 4), clRed, true));
  form->PaintPending();
  form->ResetPaintStats();
  ws->ResetCounters();
  TBox* one = boxes[77];
  one->SetColor(clBlue);
  form->PaintPending();
  const std::uint64_t area = 8 * 4;
  const TPaintStats& s = form->PaintStats();
  EXPECT_LE(s.DrawnPixels + s.ErasedPixels, area * 3 / 2);
  EXPECT_LE(ws->PresentedPixels(), area * 3 / 2);
  EXPECT_EQ(s.ControlPaints, 1u);
  EXPECT_EQ(one->paints, 2);
  EXPECT_EQ(boxes[76]->paints, 1);

  // A full repaint erases the whole form once, small opaque controls
  // included (leaving holes for them would cost more than the pixels under
  // them), and paints every box once.
  form->ResetPaintStats();
  form->Invalidate();
  form->PaintPending();
  EXPECT_EQ(form->PaintStats().ErasedPixels, 120u * 90u);
  EXPECT_EQ(form->PaintStats().DrawnPixels, 200u * 8u * 4u);
  EXPECT_EQ(form->PaintStats().ControlPaints, 201u);  // the form and every box

  // Moving a control repaints the old and the new place only.
  form->ResetPaintStats();
  one->SetLeft(one->Left() + 1);
  form->PaintPending();
  EXPECT_LE(form->PaintStats().DrawnPixels + form->PaintStats().ErasedPixels, 3 * area);
}

// Among many children the damage finds the ones it meets through an index
// of their places. Each change to the layout (a move, a resize, the
// z-order, a removal, a new child, hiding) must reach that index: after
// each one, painting only the damaged area must give the pixels a full
// repaint gives.
TEST_F(PaintTest, DamageAmongManyChildrenPaintsWhatAFullRepaintPaints) {
  form->SetBounds(0, 0, 400, 300);
  std::vector<TBox*> boxes;
  for (int i = 0; i < 300; ++i) {
    const TColor c = static_cast<TColor>(0x010101 * (i % 200) + 0x100000);
    boxes.push_back(
        new TBox(form.get(), form.get(), Bounds((i % 20) * 20, (i / 20) * 20, 16, 16), c, i % 3 != 0));
  }
  auto* backdrop = new TBox(form.get(), form.get(), Bounds(0, 0, 400, 300), clYellow, false);
  backdrop->SendToBack();
  form->PaintPending();
  auto check = [&](const char* what) {
    SCOPED_TRACE(what);
    form->PaintPending();  // only the damage
    TBitmap damaged;
    damaged.Assign(form->Buffer());
    form->Invalidate();
    form->PaintPending();
    for (int y = 0; y < 300; y += 1)
      for (int x = 0; x < 400; x += 1)
        if (damaged.GetPixelColor(x, y) != At(x, y)) {
          ADD_FAILURE() << "pixel " << x << "," << y;
          return;
        }
  };
  TBox* a = boxes[45];
  a->SetBounds(boxes[46]->Left() + 4, boxes[46]->Top() + 4, 30, 30);
  check("moved and grown over a neighbour");
  boxes[46]->BringToFront();
  check("the neighbour brought to front");
  boxes[46]->SendToBack();
  check("sent to back");
  a->SetBounds(-1000000, 2000000000, 50, 50);
  a->SetBounds(150, 150, 40, 40);
  check("moved far away and back");
  delete boxes[47];
  check("a child removed");
  new TBox(form.get(), form.get(), Bounds(95, 5, 30, 30), clBlue, true);
  check("a child added");
  boxes[48]->SetVisible(false);
  check("a child hidden");
  boxes[48]->SetVisible(true);
  boxes[49]->SetParent(nullptr);
  delete boxes[49];
  check("a child taken away");
}

}  // namespace
}  // namespace zuvovez
