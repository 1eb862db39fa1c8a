// A form read from a text form file, with an event handler named in the
// file and bound by the program.
//   form-file [FORM.zfm] [--png OUT.png]
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "zuvovez/Zuvovez.h"

using namespace zuvovez;

int main(int argc, char** argv) {
  std::string formFile = LEVEL_FORM;
  const char* png = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) {
      png = argv[++i];
    } else {
      formFile = argv[i];
    }
  }
  if (png) UseHeadless();

  // Pointers to the components the handler works on; they are set once the
  // file has been read. The form owns the components, so these never free.
  TZyMeter* meter = nullptr;
  TZyNum* number = nullptr;
  TZyLed* peak = nullptr;
  TEventHandlers handlers;
  handlers.Add<TNotifyEvent>("BarChange", [&](TObject* sender) {
    auto* bar = static_cast<TZyTrackBar*>(sender);
    const int level = bar->Position() * 5;
    meter->SetPosition(level);
    number->SetValue(level);
    peak->SetActive(level >= 80);
  });

  TReaderOptions options;
  options.Handlers = &handlers;
  std::unique_ptr<TForm> form;
  try {
    // The root has no owner, so the program owns it; everything in the file
    // is owned by the form and freed with it.
    form.reset(dynamic_cast<TForm*>(ReadComponentFile(formFile, nullptr, options)));
  } catch (const Exception& e) {
    std::fprintf(stderr, "form-file: %s\n", e.what());
    return 1;
  }
  if (!form) {
    std::fprintf(stderr, "form-file: %s does not hold a form\n", formFile.c_str());
    return 1;
  }
  meter = dynamic_cast<TZyMeter*>(form->FindComponent("Meter"));
  number = dynamic_cast<TZyNum*>(form->FindComponent("Number"));
  peak = dynamic_cast<TZyLed*>(form->FindComponent("Peak"));
  auto* bar = dynamic_cast<TZyTrackBar*>(form->FindComponent("Bar"));
  if (!meter || !number || !peak || !bar) {
    std::fprintf(stderr, "form-file: %s lacks Meter, Number, Peak or Bar\n", formFile.c_str());
    return 1;
  }
  // Loading sets the stored Position without firing OnChange, so the meter
  // and the number are brought in line with the track bar once, here.
  bar->OnChange(bar);

  Application()->SetMainForm(form.get());
  form->Show();
  if (png) {
    Application()->ProcessMessages();
    form->PaintPending();
    form->Buffer()->SaveToFile(png);
    std::printf("wrote %s\n", png);
    return 0;
  }
  Application()->Run();
  return 0;
}
