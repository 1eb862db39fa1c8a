// A window with a meter that follows a track bar. Drag the thumb, or use the
// arrow keys; closing the window ends the program.
//   meter-window             opens the window (SDL2; headless without a display)
//   meter-window --png OUT   renders the window to a PNG file instead
#include <cstdio>
#include <cstring>

#include "zuvovez/Zuvovez.h"

using namespace zuvovez;

int main(int argc, char** argv) {
  const char* png = argc == 3 && std::strcmp(argv[1], "--png") == 0 ? argv[2] : nullptr;
  if (argc != 1 && !png) {
    std::fprintf(stderr, "usage: %s [--png OUT.png]\n", argv[0]);
    return 2;
  }
  if (png) UseHeadless();

  // The form lives on the stack; the components it owns (their owner is
  // the form) are freed by it, so they are plain pointers here.
  TForm form(nullptr);
  form.SetBounds(100, 100, 256, 200);
  form.SetCaption("Level");

  auto* meter = new TZyMeter(&form);
  meter->SetParent(&form);  // the parent shows it; the owner frees it
  meter->SetBounds(8, 8, 240, 150);

  auto* bar = new TZyTrackBar(&form);
  bar->SetParent(&form);
  bar->SetBounds(8, 166, 240, 28);
  bar->SetMin(0);
  bar->SetMax(20);
  bar->SetTabStop(true);
  bar->OnChange = [meter, bar](TObject*) { meter->SetPosition(bar->Position() * 5); };
  bar->SetPosition(12);

  Application()->SetMainForm(&form);
  form.Show();
  if (png) {
    Application()->ProcessMessages();
    form.PaintPending();
    form.Buffer()->SaveToFile(png);
    std::printf("wrote %s\n", png);
    return 0;
  }
  // Runs until the main form is closed.
  Application()->Run();
  return 0;
}
