// Choosing the tray service: the headless tray under the headless window
// system, the choice forced by ZUVOVEZ_TRAY, and no service at all, which
// is reported once per process and is not an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "zuvovez/host/controls/HeadlessTrayService.h"
#include "zuvovez/host/controls/Icon.h"
#include "zuvovez/host/controls/TrayService.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"

namespace zuvovez {
namespace {

class TrayServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadless();
    ResetTrayService();
  }
  void TearDown() override {
    unsetenv("ZUVOVEZ_TRAY");
    ResetTrayService();
  }
};

TEST_F(TrayServiceTest, TheHeadlessWindowSystemHasTheHeadlessTray) {
  ASSERT_NE(TrayService(), nullptr);
  EXPECT_EQ(TrayService()->Name(), "headless");
  EXPECT_EQ(&HeadlessTray(), TrayService());
  // Chosen once: the same service until it is reset.
  TTrayService* first = TrayService();
  EXPECT_EQ(TrayService(), first);
}

TEST_F(TrayServiceTest, NoServiceIsReportedOnceAndIconsAreSimplyNotShown) {
  setenv("ZUVOVEZ_TRAY", "none", 1);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(TrayService(), nullptr);
  ResetTrayService();
  EXPECT_EQ(TrayService(), nullptr);
  setenv("ZUVOVEZ_TRAY", "no-such-tray", 1);
  ResetTrayService();
  EXPECT_EQ(TrayService(), nullptr);
  const std::string err = ::testing::internal::GetCapturedStderr();
  // One line for the whole process, however often no service is found.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_THROW(HeadlessTray(), EInvalidOperation);

  setenv("ZUVOVEZ_TRAY", "headless", 1);
  ResetTrayService();
  ASSERT_NE(TrayService(), nullptr);
  EXPECT_EQ(TrayService()->Name(), "headless");
}

TEST_F(TrayServiceTest, AnIconsPictureKeepsItsMaskAsAlpha) {
  TIcon icon;
  TBitmap image;
  image.SetSize(2, 1);
  image.Canvas()->SetPixel(0, 0, RGB(1, 2, 3));
  image.Canvas()->SetPixel(1, 0, RGB(4, 5, 6));
  TBitmap mask;
  mask.SetSize(2, 1);
  mask.Canvas()->SetPixel(0, 0, clBlack);
  mask.Canvas()->SetPixel(1, 0, clWhite);
  icon.SetImage(image, &mask);
  const TTrayImage t = TrayImageOf(icon);
  ASSERT_EQ(t.Argb.size(), 2u);
  EXPECT_EQ(t.Argb[0], 0xFF010203u);
  EXPECT_EQ(t.Argb[1], 0u);
}

}  // namespace
}  // namespace zuvovez
