// zuvovez-palette-editor [--open] [--png OUT_DIR]
//
// A window with an LED and a button "Palette..." that opens the palette
// editor on the LED's palette, the way the designer's property browser
// does: through the property editor registered for the Palette property.
// OK recolours the LED; Cancel leaves it as it was. A click on the LED
// switches it on and off, to show both of its colours.
//
//   --open          opens the editor as soon as the window is up (for
//                   screenshots of the dialog in a real window)
//   --png OUT_DIR   runs headless instead: writes OUT_DIR/dialog.png (the
//                   editor as it opens), OUT_DIR/dialog-purple.png (after
//                   choosing Purple and Apply), OUT_DIR/led-before.png and
//                   OUT_DIR/led-after.png (the main window before the editor
//                   opened and after OK)
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "zuvovez/design/ZyPaletteDlg.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/Timer.h"
#include "zuvovez/host/design/PropertyEditorRegistry.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/RadioButton.h"
#include "zuvovez/leds/ZyLed.h"

using namespace zuvovez;

namespace {

void EditPalette(TZyLed* led) {
  GetPropertyEditor(*led, "Palette")->Edit();
}

TZyPaletteDlg* OpenDialog() {
  for (int i = 0; i < Application()->ComponentCount(); ++i)
    if (auto* d = dynamic_cast<TZyPaletteDlg*>(Application()->Components(i)); d && d->Modal()) return d;
  return nullptr;
}

void Click(TControl* control) {
  ClickAt(control, {control->Width() / 2, control->Height() / 2});
}

// The headless run: each step is queued behind the input of the one before
// and sees the dialog painted.
void RenderPngs(TForm& form, TZyLed* led, const std::string& dir) {
  THeadlessWindowSystem& ws = Headless();
  std::filesystem::create_directories(dir);
  Application()->ProcessMessages();
  ws.SaveWindowPng(form.WindowId(), dir + "/led-before.png");
  ws.PostTask([&ws, dir] {
    TZyPaletteDlg* d = OpenDialog();
    if (!d) return;
    d->PaintPending();
    ws.SaveWindowPng(d->WindowId(), dir + "/dialog.png");
    Click(d->PresetButton(5));
    Click(d->ApplyButton());
    ws.PostTask([&ws, dir] {
      TZyPaletteDlg* d = OpenDialog();
      if (!d) return;
      d->PaintPending();
      ws.SaveWindowPng(d->WindowId(), dir + "/dialog-purple.png");
      Click(d->OkButton());
    });
  });
  EditPalette(led);
  Application()->ProcessMessages();
  ws.SaveWindowPng(form.WindowId(), dir + "/led-after.png");
}

}  // namespace

int main(int argc, char** argv) {
  bool open = false;
  std::string pngDir;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--open") == 0) {
      open = true;
    } else if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) {
      pngDir = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--open] [--png OUT_DIR]\n", argv[0]);
      return 2;
    }
  }
  try {
    if (!pngDir.empty()) UseHeadless();
    ZyPaletteDlg::Register();

    TForm form(nullptr);
    form.SetCaption("Palette editor");
    form.SetBounds(40, 40, 220, 90);
    auto* led = new TZyLed(&form);  // owned through TComponent (the form)
    led->SetParent(&form);
    led->SetBounds(12, 14, 90, 24);
    led->SetCaption("LED");
    led->OnClick = [led](TObject*) { led->SetActive(!led->Active()); };
    auto* button = new TButton(&form);  // owned through TComponent (the form)
    button->SetParent(&form);
    button->SetBounds(112, 14, 90, 25);
    button->SetCaption("Palette...");
    button->OnClick = [led](TObject*) { EditPalette(led); };
    form.Show();

    if (!pngDir.empty()) {
      RenderPngs(form, led, pngDir);
      std::printf("wrote %s/dialog.png, dialog-purple.png, led-before.png, led-after.png\n", pngDir.c_str());
      return 0;
    }
    // Opening from the first timer tick lets the window come up first.
    auto* opener = new TTimer(&form);  // owned through TComponent (the form)
    opener->SetInterval(100);
    opener->SetEnabled(open);
    opener->OnTimer = [opener, led](TObject*) {
      opener->SetEnabled(false);
      EditPalette(led);
    };
    Application()->SetMainForm(&form);
    Application()->Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
