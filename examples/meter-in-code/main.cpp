// A form built in code with an LED, an LCD number and a meter that follows a
// track bar, rendered to a PNG file without a display.
//   meter-in-code OUT.png
#include <cstdio>

#include "zuvovez/displays/ZyLcd.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/inputs/ZyTrackBar.h"
#include "zuvovez/instruments/ZyMeter.h"
#include "zuvovez/leds/ZyLeds.h"

using namespace zuvovez;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  UseHeadless();
  TForm form(nullptr);
  form.SetBounds(0, 0, 240, 200);
  form.SetCaption("Meter in code");

  auto* led = new TZyLed(&form);
  led->SetParent(&form);
  led->SetBounds(8, 8, 80, 25);
  led->SetCaption("Level");

  auto* number = new TZyNum(&form);
  number->SetParent(&form);
  number->SetBounds(100, 8, 80, 26);

  auto* meter = new TZyMeter(&form);
  meter->SetParent(&form);
  meter->SetBounds(8, 40, 200, 120);

  auto* bar = new TZyTrackBar(&form);
  bar->SetParent(&form);
  bar->SetBounds(8, 166, 200, 25);
  bar->SetMin(0);
  bar->SetMax(100);
  bar->OnChange = [&](TObject*) {
    meter->SetPosition(bar->Position());
    number->SetValue(bar->Position());
    led->SetActive(bar->Position() > 80);
  };
  bar->SetPosition(85);

  form.Show();
  Application()->ProcessMessages();
  form.PaintPending();
  form.Buffer()->SaveToFile(argv[1]);
  std::printf("wrote %s\n", argv[1]);
  return 0;
}
