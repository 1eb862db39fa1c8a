// zuvovez-form-example OUT_DIR
//
// Builds a small form in code (two windowed panels, labels, a timer and a
// popup menu), saves it as a form file, reads the file back into a new form
// and renders both forms with the headless window system. It writes
// OUT_DIR/example.zfm, OUT_DIR/original.png and OUT_DIR/loaded.png and says
// whether the two pictures agree pixel for pixel.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/controls/CustomControl.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/GraphicControl.h"
#include "zuvovez/host/controls/Menus.h"
#include "zuvovez/host/controls/Timer.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"

using namespace zuvovez;

namespace {

// A windowless caption in the control's font, on whatever lies beneath.
class TExampleLabel : public TGraphicControl {
 public:
  explicit TExampleLabel(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 80, 16); }

 protected:
  void Paint() override {
    TCanvas* c = Canvas();
    c->SetFont(Font());
    // A clear brush leaves the background between the letters unpainted, so the parent's colour
    // shows through.
    c->Brush()->SetStyle(bsClear);
    c->TextOut(0, 0, Caption());
  }
};

// A windowed panel: the framework erases it with Color; it adds a raised
// frame and its caption centred in its font.
class TExamplePanel : public TCustomControl {
 public:
  explicit TExamplePanel(TComponent* owner) : TCustomControl(owner) {
    TControlStyle s = ControlStyle();
    s.Include(csAcceptsControls);
    SetControlStyle(s);
    SetBounds(0, 0, 120, 60);
  }

 protected:
  void Paint() override {
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    c->Pen()->SetColor(clBtnHighlight);
    // The frame is one path that relies on the pen position carrying over: bottom left, top left,
    // top right in the highlight colour, then on from there in shadow down and back. Right and
    // Bottom lie just outside the rectangle, hence the - 1: at 120 x 60 the far corner is (119,
    // 59).
    c->MoveTo(r.Left, r.Bottom - 1);
    c->LineTo(r.Left, r.Top);
    c->LineTo(r.Right - 1, r.Top);
    c->Pen()->SetColor(clBtnShadow);
    c->LineTo(r.Right - 1, r.Bottom - 1);
    c->LineTo(r.Left, r.Bottom - 1);
    c->SetFont(Font());
    c->Brush()->SetStyle(bsClear);
    // The extent depends on the canvas font, so the font has to be set before this measurement. A
    // caption larger than the panel gets a negative offset and is cut off on both sides.
    TPoint size = c->TextExtent(Caption());
    c->TextOut((r.Width() - size.X) / 2, (r.Height() - size.Y) / 2, Caption());
  }
};

// Runs during static initialisation, before main, so both classes are published by the time the
// form is written and read back. The reader needs them to create components from the class names
// in the file.
const bool kRegistered = [] {
  RegisterControlProperties();
  Publish<TExampleLabel>("TExampleLabel", "TGraphicControl")
      .Republish({"Align", "Caption", "Color", "Font", "ParentColor", "ParentFont", "Visible", "OnClick"});
  Publish<TExamplePanel>("TExamplePanel", "TCustomControl")
      .Republish({"Align", "Caption", "Color", "Font", "ParentColor", "ParentFont", "PopupMenu", "TabOrder",
                  "TabStop", "Visible", "OnClick"});
  return true;
}();

// Every component has the form as its owner, so deleting the form frees them all. The caller takes
// over the form itself.
TForm* BuildForm() {
  auto* form = new TForm(nullptr);
  form->SetName("ExampleForm");
  form->SetCaption("Form example");
  form->SetBounds(40, 30, 320, 200);

  auto* header = new TExamplePanel(form);
  header->SetName("Header");
  header->SetParent(form);
  header->SetAlign(alTop);
  header->SetHeight(40);
  header->SetCaption("Zuvovez form file");
  header->SetColor(clNavy);
  header->SetParentFont(false);
  header->Font()->SetColor(clWhite);
  header->Font()->SetStyle(TFontStyles{fsBold});
  header->Font()->SetSize(10);
  header->OnClick = [](TObject*) {};
  // The handler name ties the file to code: main registers a handler as "HeaderClick" for the
  // reader to attach to the loaded form. The two spellings must match.
  header->SetEventHandlerName("OnClick", "HeaderClick");

  auto* note = new TExampleLabel(form);
  note->SetName("Note");
  note->SetParent(form);
  note->SetBounds(12, 52, 200, 16);
  note->SetCaption("Saved, read back and painted:");

  auto* box = new TExamplePanel(form);
  box->SetName("Box");
  box->SetParent(form);
  box->SetBounds(12, 76, 180, 100);
  box->SetCaption("");
  box->SetColor(RGB(0xF0, 0xE0, 0xB0));

  auto* inner = new TExampleLabel(form);
  inner->SetName("Inner");
  // Owner and parent differ here: the form owns the label, but Box shows it, so its bounds count
  // from the panel's corner. (10, 10) in Box is (22, 86) in the form.
  inner->SetParent(box);
  inner->SetBounds(10, 10, 160, 16);
  inner->SetCaption("A label inside a panel");
  inner->SetParentFont(false);
  inner->Font()->SetColor(clMaroon);

  auto* side = new TExamplePanel(form);
  side->SetName("Side");
  side->SetParent(form);
  // Box ends at 12 + 180 = 192, which leaves a gap of 12 before this panel.
  side->SetBounds(204, 76, 100, 100);
  side->SetCaption("Side");
  side->SetColor(clTeal);
  side->SetParentFont(false);
  side->Font()->SetColor(clYellow);

  auto* menu = new TPopupMenu(form);
  menu->SetName("SideMenu");
  side->SetPopupMenu(menu);

  auto* timer = new TTimer(form);
  timer->SetName("Ticker");
  // A disabled timer does not tick, so it cannot change either picture.
  timer->SetEnabled(false);
  timer->SetInterval(250);
  return form;
}

// Shows the form, paints it and saves what the window shows.
void Render(TForm* form, THeadlessWindowSystem* ws, const std::string& path) {
  // The window must be shown before it has anything to save, and no message loop runs here, so the
  // pending painting is done explicitly before the picture is taken.
  form->Show();
  form->PaintPending();
  ws->SaveWindowPng(form->WindowId(), path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zuvovez-form-example OUT_DIR\n");
    return 2;
  }
  try {
    (void)kRegistered;
    std::filesystem::create_directories(argv[1]);
    const std::string dir = argv[1];
    auto owned = std::make_unique<THeadlessWindowSystem>();
    // Ownership moves to the framework in SetWindowSystem, so the plain pointer is taken first.
    // The system has to be in place before a form opens its window.
    THeadlessWindowSystem* ws = owned.get();
    SetWindowSystem(std::move(owned));

    std::unique_ptr<TForm> original(BuildForm());
    const std::string formPath = dir + "/example.zfm";
    WriteComponentFile(original.get(), formPath);
    Render(original.get(), ws, dir + "/original.png");

    TEventHandlers handlers;
    handlers.Add<TNotifyEvent>("HeaderClick", [](TObject*) { std::printf("header clicked\n"); });
    TReaderOptions options;
    // The options hold just a pointer, so handlers must stay alive while the file is read.
    options.Handlers = &handlers;
    std::unique_ptr<TComponent> loadedRoot(ReadComponentFile(formPath, nullptr, options));
    // loadedRoot keeps ownership; loaded is a view of the same object, and null if the root is not
    // a form.
    auto* loaded = dynamic_cast<TForm*>(loadedRoot.get());
    if (!loaded) throw Exception("the form file did not hold a form");
    Render(loaded, ws, dir + "/loaded.png");

    TBitmap a, b;
    ws->WindowToBitmap(original->WindowId(), a);
    ws->WindowToBitmap(loaded->WindowId(), b);
    long differing = 0;
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
      // Pictures of different sizes are not compared pixel by pixel, as one would be read outside
      // its bounds; -1 marks them as different.
      differing = -1;
    } else {
      // Each unequal pair adds 1, so two 320 x 200 pictures give between 0 and 64000.
      for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) differing += a.GetPixelColor(x, y) != b.GetPixelColor(x, y);
    }
    std::string again = WriteComponentText(loaded);
    std::printf("wrote %s (%zu bytes), %s/original.png and %s/loaded.png\n", formPath.c_str(), again.size(),
                dir.c_str(), dir.c_str());
    // The text comparison is reported but does not affect the exit code.
    std::printf("re-saved form text %s the file\n",
                again == WriteComponentText(original.get()) ? "equals" : "DIFFERS FROM");
    if (differing == 0)
      std::printf("pictures are identical (%d x %d)\n", a.Width(), a.Height());
    else
      std::printf("pictures differ: %ld pixels\n", differing);
    // The exit code is 0 for identical pictures and 1 for a pixel or size difference; wrong usage
    // returned 2 above.
    return differing == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zuvovez-form-example: %s\n", e.what());
    return 1;
  }
}
