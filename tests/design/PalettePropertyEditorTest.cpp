// A property browser on a real component: the LED's palette property
// expands into the colours of the palette the LED holds, and setting one
// through its editor reaches the LED.
#include <gtest/gtest.h>

#include <memory>

#include "zuvovez/host/design/ClassProperty.h"
#include "zuvovez/host/design/PropertyEditorRegistry.h"
#include "zuvovez/host/graphics/Color.h"
#include "zuvovez/leds/ZyLed.h"

namespace zuvovez {
namespace {

TEST(PalettePropertyEditorTest, TheLedsPaletteExpandsIntoLowAndHigh) {
  TZyLed led(nullptr);
  auto editor = GetPropertyEditor(led, "Palette");
  ASSERT_NE(dynamic_cast<TClassProperty*>(editor.get()), nullptr);
  EXPECT_TRUE(editor->GetAttributes().Contains(TPropertyAttribute::paSubProperties));
  EXPECT_EQ(editor->GetObjectValue(), led.Palette());

  auto subs = editor->GetProperties();
  ASSERT_EQ(subs.size(), 2u);
  EXPECT_EQ(subs[0]->GetName(), "Low");
  EXPECT_EQ(subs[0]->GetOrdValue(), clMaroon);
  EXPECT_EQ(subs[1]->GetName(), "High");
  EXPECT_EQ(subs[1]->GetOrdValue(), clRed);
  // The browser shows colours by name where they have one, else in hexadecimal.
  EXPECT_EQ(editor->GetValue(), "(TZyPalette)");
  EXPECT_EQ(subs[0]->GetValue(), "clMaroon");
  subs[1]->SetOrdValue(clLime);
  EXPECT_EQ(led.Palette()->High(), clLime);
  subs[1]->SetOrdValue(0x123456);
  EXPECT_EQ(subs[1]->GetValue(), "$00123456");
}

}  // namespace
}  // namespace zuvovez
