// TZyImageLed on a headless form: every pictogram painted lit and unlit
// against its built-in image recoloured by the palette, the inverted plate,
// blinking on the virtual clock, the design state and small controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/graphics/Resources.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"
#include "zuvovez/leds/ZyImageLed.h"

namespace zuvovez {
namespace {

constexpr int kLeft = 10;
constexpr int kTop = 10;

const char* const kNames[] = {"SOUND", "CD",       "PLUG",      "MIKE",   "PLAYMEDIA", "SPEAKER",
                              "NOTE",  "PLAYBACK", "FREQUENCY", "RECORD", "REWIND",    "REPLAY"};

class ImageLedTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(0, 0, 200, 100, clWhite);
    led = Place(new TZyImageLed(form.get()), kLeft, kTop);
  }
  TColor At(int x, int y) const { return form->Buffer()->GetPixelColor(kLeft + x, kTop + y); }
  // Pixel (x, y) of glyph `lit` of the pictogram as stored.
  static TColor Stored(const TResourceImage& r, bool lit, int x, int y) {
    return r.Pixels[static_cast<std::size_t>(y) * r.Width + (lit ? 22 : 0) + x];
  }
  // The colour a stored pixel must show as: the key colours through the
  // palette, black as the background, white as it is.
  TColor Shown(TColor stored, TColor background) const {
    if (stored == clTeal) return led->Palette()->Low();
    if (stored == clAqua) return led->Palette()->High();
    if (stored == clBlack) return background;
    return stored;
  }
  // How many pixels of the 22 x 22 glyph at (left, top) differ from what
  // the stored pictogram says.
  int GlyphDifferences(const char* name, bool lit, int left, int top, TColor background) const {
    const TResourceImage* r = FindResource(std::string("IT_") + name);
    EXPECT_NE(r, nullptr) << name;
    if (!r) return -1;
    int wrong = 0;
    for (int y = 0; y < 22; ++y)
      for (int x = 0; x < 22; ++x)
        if (At(left + x, top + y) != Shown(Stored(*r, lit, x, y), background)) ++wrong;
    return wrong;
  }

  TZyImageLed* led = nullptr;
};

TEST_F(ImageLedTest, EveryPictogramLitAndUnlitInThePaletteColours) {
  led->Palette()->SetLow(clNavy);
  led->Palette()->SetHigh(clYellow);
  for (int type = itSound; type <= itReplay; ++type) {
    SCOPED_TRACE(kNames[type]);
    led->SetImageType(static_cast<TZyImageType>(type));
    for (bool lit : {false, true}) {
      led->SetActive(lit);
      form->PaintPending();
      EXPECT_EQ(GlyphDifferences(kNames[type], lit, 9, 9, clBlack), 0) << lit;
      // The border around the centred glyph is the background.
      EXPECT_EQ(At(8, 20), clBlack);
      EXPECT_EQ(At(31, 20), clBlack);
    }
  }
}

TEST_F(ImageLedTest, DefaultsAndOnChange) {
  EXPECT_EQ(led->Width(), 40);
  EXPECT_EQ(led->Height(), 40);
  EXPECT_EQ(led->Color(), clBlack);
  EXPECT_EQ(led->ImageType(), itSound);
  EXPECT_EQ(led->TimeInterval(), 1000);
  EXPECT_FALSE(led->Timer()->Enabled());
  EXPECT_EQ(GlyphDifferences("SOUND", false, 9, 9, clBlack), 0);
  int changes = 0;
  led->OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, led);
    ++changes;
  };
  led->SetActive(true);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(GlyphDifferences("SOUND", true, 9, 9, clBlack), 0);
  led->SetActive(true);
  led->SetInverted(true);
  led->SetImageType(itCD);
  led->Palette()->SetHigh(clRed);
  EXPECT_EQ(changes, 1);
}

// The plate takes the lamp's colour and the glyph is XORed onto it: the
// figure's own colour turns black, the teal details of a lit glyph show as
// Low XOR High, the disc's white reflection inverts the plate.
TEST_F(ImageLedTest, InvertedShowsADarkFigureOnALampPlate) {
  led->SetImageType(itCD);
  led->SetInverted(true);
  form->PaintPending();
  const TResourceImage* r = FindResource("IT_CD");
  ASSERT_NE(r, nullptr);
  for (bool lit : {false, true}) {
    SCOPED_TRACE(lit);
    led->SetActive(lit);
    form->PaintPending();
    const TColor plate = lit ? clLime : clGreen;
    EXPECT_EQ(At(0, 0), plate);
    EXPECT_EQ(At(39, 39), plate);
    int wrong = 0;
    for (int y = 0; y < 22; ++y)
      for (int x = 0; x < 22; ++x) {
        const TColor stored = Stored(*r, lit, x, y);
        const TColor glyph = stored == clTeal ? clGreen : stored == clAqua ? clLime : stored;
        if (At(9 + x, 9 + y) != (plate ^ glyph)) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(ImageLedTest, BlinkAlternatesOnTheTimer) {
  std::vector<bool> seen;
  led->OnChange = [&](TObject*) { seen.push_back(led->Active()); };
  led->SetActive(true);
  led->SetTimeInterval(500);
  led->SetBlink(true);
  EXPECT_FALSE(led->Active());  // put out at once
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(led->Timer()->Enabled());
  EXPECT_EQ(led->Timer()->Interval(), 500);
  Application()->AdvanceClock(499);
  EXPECT_FALSE(led->Active());
  Application()->AdvanceClock(1);
  EXPECT_TRUE(led->Active());
  form->PaintPending();
  EXPECT_EQ(GlyphDifferences("SOUND", true, 9, 9, clBlack), 0);
  // A new picture keeps blinking.
  led->SetImageType(itMike);
  Application()->AdvanceClock(500);
  EXPECT_FALSE(led->Active());
  form->PaintPending();
  EXPECT_EQ(GlyphDifferences("MIKE", false, 9, 9, clBlack), 0);
  Application()->AdvanceClock(500);
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, true}));
  // Blink off stops the timer and leaves the lamp as it is.
  led->SetBlink(false);
  EXPECT_TRUE(led->Active());
  EXPECT_FALSE(led->Timer()->Enabled());
  Application()->AdvanceClock(5000);
  EXPECT_TRUE(led->Active());
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(ImageLedTest, DesignedBlinkingLedStaysUnlitAndStill) {
  form->SetDesigning(true);
  led->SetBlink(true);
  EXPECT_FALSE(led->Timer()->Enabled());
  led->SetActive(true);
  EXPECT_FALSE(led->Active());
  Application()->AdvanceClock(3000);
  EXPECT_FALSE(led->Active());
  // Without Blink a designed LED may be lit.
  led->SetBlink(false);
  led->SetActive(true);
  EXPECT_TRUE(led->Active());
}

// A stored blinking LED blinks once the form is loaded at run time.
TEST_F(ImageLedTest, LoadedBlinkRunsAtRunTime) {
  led->SetName("Led1");
  form->SetName("Form1");
  led->SetTimeInterval(300);
  led->SetBlink(true);
  led->SetInverted(true);
  led->SetImageType(itSpeaker);
  const std::string text = WriteComponentText(form.get());
  std::unique_ptr<TComponent> copy(ReadComponentText(text, nullptr));
  auto* loaded = dynamic_cast<TZyImageLed*>(copy->FindComponent("Led1"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->Blink());
  EXPECT_TRUE(loaded->Inverted());
  EXPECT_EQ(loaded->ImageType(), itSpeaker);
  EXPECT_EQ(loaded->TimeInterval(), 300);
  EXPECT_TRUE(loaded->Timer()->Enabled());
  Application()->AdvanceClock(300);
  EXPECT_TRUE(loaded->Active());
}

// A control smaller than the glyph shows the glyph's middle: the position
// is negative and the copy is clipped at the control's edges.
TEST_F(ImageLedTest, SmallControlShowsTheGlyphsMiddle) {
  led->SetImageType(itCD);
  led->SetBounds(kLeft, kTop, 10, 10);
  form->PaintPending();
  const TResourceImage* r = FindResource("IT_CD");
  ASSERT_NE(r, nullptr);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(At(x, y), Shown(Stored(*r, false, x + 6, y + 6), clBlack));
  EXPECT_EQ(At(10, 5), clWhite);
  EXPECT_EQ(At(5, 10), clWhite);
}

}  // namespace
}  // namespace zuvovez
