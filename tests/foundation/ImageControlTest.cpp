// The off-screen painting pipeline of TZyGraphicImageControl on a form of
// the headless window system.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "zuvovez/foundation/ZyBevel.h"
#include "zuvovez/foundation/ZyGraphicImageControl.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/host/controls/Form.h"

namespace zuvovez {
namespace {

// A descendant that follows the pipeline and records what its bitmap held
// right after clearing, before it draws its one red pixel.
class TProbe : public TZyGraphicImageControl {
 public:
  using TZyGraphicImageControl::TZyGraphicImageControl;
  struct Snapshot {
    int width, height;
    bool allColor;
    // The brush as the clearing left it: descendants draw on with it.
    bool brushSolidInColor;
  };
  std::vector<Snapshot> paints;
  int clears = 0;

 protected:
  void ClearBitmapCanvas() override {
    ++clears;
    TZyGraphicImageControl::ClearBitmapCanvas();
  }
  void Paint() override {
    ClearBitmapCanvas();
    TBitmap* bmp = OffscreenBitmap();
    bool all = true;
    for (int y = 0; y < bmp->Height(); ++y)
      for (int x = 0; x < bmp->Width(); ++x) all = all && BitmapCanvas()->Pixel(x, y) == Color();
    const TBrush* brush = BitmapCanvas()->Brush();
    paints.push_back(
        {bmp->Width(), bmp->Height(), all, brush->Color() == Color() && brush->Style() == bsSolid});
    // Changed here so that the next clearing has to set the brush again.
    BitmapCanvas()->Brush()->SetStyle(bsClear);
    BitmapCanvas()->Brush()->SetColor(clYellow);
    BitmapCanvas()->SetPixel(1, 1, clRed);
    TZyGraphicImageControl::Paint();
  }
};

class ImageControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBounds(0, 0, 120, 80);
    form_->SetColor(clWhite);
    form_->Show();
    probe_ = new TProbe(form_.get());
    probe_->SetColor(clBlue);
    probe_->SetBounds(10, 10, 20, 10);
    probe_->SetParent(form_.get());
  }
  TColor FormPixel(int x, int y) { return form_->Buffer()->GetPixelColor(x, y); }

  std::unique_ptr<TForm> form_;
  TProbe* probe_ = nullptr;
};

TEST_F(ImageControlTest, ResizedBetweenPaintsPaintsWithABitmapOfTheNewSize) {
  probe_->Repaint();
  ASSERT_FALSE(probe_->paints.empty());
  EXPECT_EQ(probe_->paints.back().width, 20);
  EXPECT_EQ(probe_->paints.back().height, 10);
  EXPECT_TRUE(probe_->paints.back().allColor);
  EXPECT_TRUE(probe_->paints.back().brushSolidInColor);
  EXPECT_EQ(FormPixel(11, 11), clRed);
  EXPECT_EQ(FormPixel(29, 19), clBlue);
  EXPECT_EQ(FormPixel(30, 19), clWhite);

  // Grow: the new area of the bitmap must be filled with Color before the
  // picture is drawn, and the whole new area reaches the form.
  probe_->SetBounds(10, 10, 40, 25);
  probe_->Repaint();
  EXPECT_EQ(probe_->paints.back().width, 40);
  EXPECT_EQ(probe_->paints.back().height, 25);
  EXPECT_TRUE(probe_->paints.back().allColor);
  EXPECT_EQ(FormPixel(49, 34), clBlue);
  EXPECT_EQ(FormPixel(50, 34), clWhite);
  EXPECT_EQ(FormPixel(11, 11), clRed);

  // Shrink, with a new colour; the form repaints the uncovered area itself.
  probe_->SetColor(clLime);
  probe_->SetBounds(10, 10, 8, 6);
  probe_->Repaint();
  form_->PaintPending();
  EXPECT_EQ(probe_->paints.back().width, 8);
  EXPECT_EQ(probe_->paints.back().height, 6);
  EXPECT_TRUE(probe_->paints.back().allColor);
  EXPECT_TRUE(probe_->paints.back().brushSolidInColor);
  EXPECT_EQ(FormPixel(17, 15), clLime);
  EXPECT_EQ(FormPixel(11, 11), clRed);
  EXPECT_EQ(FormPixel(18, 15), clWhite);
  EXPECT_EQ(probe_->clears, static_cast<int>(probe_->paints.size()));
}

TEST_F(ImageControlTest, BitmapCanvasIsTheOffscreenBitmapsCanvas) {
  EXPECT_EQ(probe_->BitmapCanvas(), probe_->GetBitmapCanvas());
  EXPECT_NE(probe_->BitmapCanvas(), probe_->Canvas());
}

// The owned-object convention: a component's Palette and Bevel properties
// expose objects it owns; assigning another object copies its values into
// the owned one with one notification and leaves the other one alone.
class TOwner : public TZyGraphicImageControl {
 public:
  explicit TOwner(TComponent* owner)
      : TZyGraphicImageControl(owner),
        palette_(std::make_unique<TZyPalette>()),
        bevel_(std::make_unique<TZyBevel>()) {
    palette_->OnChange = [this](TObject*) { ++paletteChanges; };
    bevel_->OnChange = [this](TObject*) { ++bevelChanges; };
  }
  TZyPalette* Palette() const { return palette_.get(); }
  void SetPalette(const TZyPalette* value) { palette_->Assign(value); }
  TZyBevel* Bevel() const { return bevel_.get(); }
  void SetBevel(const TZyBevel* value) { bevel_->Assign(value); }
  int paletteChanges = 0, bevelChanges = 0;

 private:
  std::unique_ptr<TZyPalette> palette_;
  std::unique_ptr<TZyBevel> bevel_;
};

TEST(OwnedObjects, AssigningCopiesIntoTheOwnedObject) {
  TOwner owner(nullptr);
  TZyPalette* own = owner.Palette();
  TZyPalette other;
  int otherChanges = 0;
  other.OnChange = [&](TObject*) { ++otherChanges; };
  other.SetLow(clNavy);
  other.SetHigh(clAqua);
  otherChanges = 0;
  owner.SetPalette(&other);
  EXPECT_EQ(owner.Palette(), own);
  EXPECT_EQ(own->Low(), clNavy);
  EXPECT_EQ(own->High(), clAqua);
  EXPECT_EQ(owner.paletteChanges, 1);
  EXPECT_EQ(otherChanges, 0);
  // The owned object keeps its owner's handler.
  own->SetLow(clRed);
  EXPECT_EQ(owner.paletteChanges, 2);
  EXPECT_EQ(other.Low(), clNavy);

  TZyBevel bevel;
  bevel.SetBorderWidth(3);
  TZyBevel* ownBevel = owner.Bevel();
  owner.SetBevel(&bevel);
  EXPECT_EQ(owner.Bevel(), ownBevel);
  EXPECT_EQ(ownBevel->BorderWidth(), 3);
  EXPECT_EQ(owner.bevelChanges, 1);
}

}  // namespace
}  // namespace zuvovez
