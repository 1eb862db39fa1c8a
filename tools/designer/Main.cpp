// zuvovez-designer: builds front panels with the mouse and saves them as
// text form files.
//
//   zuvovez-designer [FILE]            the designer in a window (with a
//                                      display), FILE opened when given
//   zuvovez-designer --png DIR [FILE]  headless: renders the main window,
//                                      the designed form and (with
//                                      --preview) the preview to
//                                      DIR/designer.png, DIR/form.png and
//                                      DIR/preview.png, and all windows as
//                                      they lie on the screen (hints and
//                                      dialogs included) to DIR/screen.png
//   --preview                          opens the preview at the start
//   --run MS                           with --png: lets MS milliseconds of
//                                      the preview's animation pass first
//
// A FILE that does not exist yet is a new form that Save writes there.
// Without a display the designer renders its windows into ./designer-png.
//
// With --png, input is injected first, in the order given, at client
// coordinates of a window (WIN: main, form, preview, or dialog for a
// modal dialog an earlier input opened), each window
// focused as a click on a desktop focuses it:
//   --click WIN:X,Y  --drag WIN:X1,Y1,X2,Y2  --move WIN:X,Y  --key WIN:NAME
//   --type WIN:TEXT
// (key names as the gallery takes them: Ctrl+S, Delete, Return, F9, ...),
// and --layout prints where things are afterwards, as shell assignments of
// "X Y" client points: toolbar buttons, palette tabs and buttons, the
// browser's rows in view and the designed components with their handles.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/designer/DesignerPalette.h"
#include "tools/designer/DesignerStatusLine.h"
#include "tools/designer/DesignerWindow.h"
#include "tools/designer/PaletteButton.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Timer.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/design/FormDesigner.h"
#include "zuvovez/host/design/PropertyBrowser.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/Input.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/platform/WindowSystem.h"
#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/TabSheet.h"

using namespace zuvovez;

namespace {

struct TInput {
  enum class TKind { Click, Drag, Move, Key, Type } Kind = TKind::Click;
  std::string Window;
  TPoint From;
  TPoint To;
  std::string Text;
};

struct TOptions {
  std::string File;
  std::string PngDir;
  bool Preview = false;
  bool Layout = false;
  int RunMs = 0;
  std::vector<TInput> Inputs;
};

int Usage(const char* argv0) {
  std::fprintf(
      stderr,
      "usage: %s [--png DIR] [--preview] [--run MS] [--layout] [--click WIN:X,Y]...\n"
      "          [--drag WIN:X1,Y1,X2,Y2]... [--move WIN:X,Y]... [--key WIN:NAME]... [--type WIN:TEXT]...\n"
      "          [FILE]\n",
      argv0);
  return 2;
}

// Splits "WIN:REST" of an input option; false without a known window.
bool SplitInput(const std::string& value, TInput& in, std::string& rest) {
  const auto colon = value.find(':');
  if (colon == std::string::npos) return false;
  in.Window = value.substr(0, colon);
  rest = value.substr(colon + 1);
  return in.Window == "main" || in.Window == "form" || in.Window == "preview" || in.Window == "dialog";
}

bool ParseInput(const std::string& option, const std::string& value, TInput& in) {
  std::string rest;
  if (!SplitInput(value, in, rest)) return false;
  if (option == "--click") {
    in.Kind = TInput::TKind::Click;
    return std::sscanf(rest.c_str(), "%d,%d", &in.From.X, &in.From.Y) == 2;
  }
  if (option == "--move") {
    in.Kind = TInput::TKind::Move;
    return std::sscanf(rest.c_str(), "%d,%d", &in.From.X, &in.From.Y) == 2;
  }
  if (option == "--drag") {
    in.Kind = TInput::TKind::Drag;
    return std::sscanf(rest.c_str(), "%d,%d,%d,%d", &in.From.X, &in.From.Y, &in.To.X, &in.To.Y) == 4;
  }
  in.Kind = option == "--key" ? TInput::TKind::Key : TInput::TKind::Type;
  in.Text = rest;
  return !rest.empty();
}

bool ParseArgs(int argc, char** argv, TOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--png" && i + 1 < argc) {
      o.PngDir = argv[++i];
    } else if (a == "--preview") {
      o.Preview = true;
    } else if (a == "--layout") {
      o.Layout = true;
    } else if (a == "--run" && i + 1 < argc) {
      o.RunMs = std::atoi(argv[++i]);
    } else if ((a == "--click" || a == "--drag" || a == "--move" || a == "--key" || a == "--type") &&
               i + 1 < argc) {
      TInput in;
      if (!ParseInput(a, argv[++i], in)) return false;
      o.Inputs.push_back(in);
    } else if (a == "--") {
      if (i + 2 != argc || !o.File.empty()) return false;
      o.File = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      return false;
    } else {
      if (!o.File.empty()) return false;
      o.File = a;
    }
  }
  return true;
}

// The window an input names: "dialog" is the form active over the
// designer's own windows (a modal dialog the input opened).
TForm* WindowOf(TDesignerWindow& window, const std::string& name) {
  if (name == "main") return &window;
  if (name == "form") return window.DesignForm();
  if (name == "preview") return window.Preview().Form();
  TForm* active = TForm::ActiveForm();
  if (active == &window || active == window.DesignForm() || active == window.Preview().Form()) return nullptr;
  return active;
}

// Queues one input's events; false (with a message) for input to a window
// that is not there or an unknown key.
bool QueueInput(TDesignerWindow& window, const TInput& in) {
  THeadlessWindowSystem& ws = Headless();
  TForm* form = WindowOf(window, in.Window);
  if (!form || !form->Visible()) {
    std::fprintf(stderr, "zuvovez-designer: no %s window for the input\n", in.Window.c_str());
    return false;
  }
  ws.FocusWindow(form->WindowId());
  switch (in.Kind) {
    case TInput::TKind::Click:
      ws.Click(form->ClientToScreen(in.From));
      break;
    case TInput::TKind::Move:
      ws.MouseMove(form->ClientToScreen(in.From));
      break;
    case TInput::TKind::Drag: {
      const TPoint from = form->ClientToScreen(in.From);
      const TPoint to = form->ClientToScreen(in.To);
      ws.MouseMove(from);
      ws.MouseDown(from);
      ws.MouseMove({(from.X + to.X) / 2, (from.Y + to.Y) / 2});
      ws.MouseMove(to);
      ws.MouseUp(to);
      break;
    }
    case TInput::TKind::Key: {
      TShiftState shift;
      const TKey key = KeyByName(in.Text, shift);
      if (!key) {
        std::fprintf(stderr, "zuvovez-designer: unknown key %s\n", in.Text.c_str());
        return false;
      }
      ws.PressKey(key, shift);
      break;
    }
    case TInput::TKind::Type:
      ws.TypeText(in.Text);
      break;
  }
  return true;
}

// Gives the input one item per tick of a timer, so that each reaches
// whatever loop runs then: a modal dialog that an earlier input opened
// gets the input meant for it, and closes before the next item when that
// input closed it. After the last item finish runs, inside the dialog's
// loop when one is still open. Returns false when an input could not be
// given.
bool InjectThen(TDesignerWindow& window, const TOptions& opt, const std::function<void()>& finish) {
  bool ok = true;
  bool done = false;
  std::size_t next = 0;
  TTimer timer(nullptr);
  timer.SetInterval(20);
  timer.OnTimer = [&](TObject*) {
    window.CheckMessages();
    if (next < opt.Inputs.size() && ok) {
      ok = QueueInput(window, opt.Inputs[next++]);
      return;
    }
    timer.SetEnabled(false);
    if (ok) finish();
    done = true;
  };
  timer.SetEnabled(true);
  while (!done) Application()->HandleMessage();
  return ok;
}

// A name as a shell variable's: letters, digits and '_'.
std::string ShellName(std::string name) {
  for (char& c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) c = '_';
  return name;
}

void PrintPoint(const std::string& name, TPoint p) {
  std::printf("%s=\"%d %d\"\n", ShellName(name).c_str(), p.X, p.Y);
}

// The centre of a control's client rectangle r in its form's client
// coordinates.
TPoint OnForm(TControl* control, const TRect& r) {
  const TPoint screen = control->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  return control->ParentForm()->ScreenToClient(screen);
}

void PrintLayout(TDesignerWindow& window) {
  for (int i = 0; i < kDesignerCommandCount; ++i) {
    TButton* b = window.Toolbar()->CommandButton(static_cast<TDesignerCommand>(i));
    PrintPoint("main_cmd_" + b->Caption(), OnForm(b, b->ClientRect()));
  }
  TDesignerPalette* palette = window.Palette();
  for (int i = 0; i < palette->PageCount(); ++i) {
    PrintPoint("main_tab_" + std::to_string(i), OnForm(palette, palette->TabRect(i)));
    for (int j = 0; j < palette->Pages(i)->ControlCount(); ++j)
      if (auto* b = dynamic_cast<TPaletteButton*>(palette->Pages(i)->Controls(j)); b && b->ComponentClass())
        PrintPoint("main_button_" + b->ComponentClass()->Name(), OnForm(b, b->ClientRect()));
  }
  TPropertyBrowser* browser = window.Browser();
  for (int row = browser->TopRow();
       row < browser->RowCount() && row < browser->TopRow() + browser->VisibleRows(); ++row) {
    PrintPoint("main_row_" + browser->RowPath(row), OnForm(browser, browser->ValueRect(row)));
    if (browser->RowHasDialogButton(row))
      PrintPoint("main_rowbutton_" + browser->RowPath(row), OnForm(browser, browser->ButtonRect(row)));
  }
  if (TForm* dialog = WindowOf(window, "dialog"))
    for (int i = 0; i < dialog->ComponentCount(); ++i)
      if (auto* c = dynamic_cast<TControl*>(dialog->Components(i)); c && !c->Name().empty() && c->Showing())
        PrintPoint("dialog_" + c->Name(), OnForm(c, c->ClientRect()));
  TForm* form = window.DesignForm();
  TFormDesigner* designer = window.Designer();
  for (int i = 0; i < form->ComponentCount(); ++i) {
    TComponent* c = form->Components(i);
    const TRect r = designer->FormRectOf(c);
    if (IsRectEmpty(r)) continue;
    PrintPoint("form_" + c->Name(), {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    for (int h = 0; h < 8; ++h) {
      const TRect hr = TFormDesigner::HandleRect(r, h);
      PrintPoint("form_" + c->Name() + "_handle" + std::to_string(h),
                 {(hr.Left + hr.Right) / 2, (hr.Top + hr.Bottom) / 2});
    }
  }
}

void SavePng(TForm* form, const std::string& path, int& saved) {
  if (!form || !form->Visible()) return;
  form->PaintPending();
  Headless().SaveWindowPng(form->WindowId(), path);
  ++saved;
}

// Every visible window composed as on a screen, cut to the area they cover.
void SaveScreenPng(const std::string& path, int& saved) {
  THeadlessWindowSystem& ws = Headless();
  TRect area;
  bool any = false;
  for (TWindowId id : ws.Windows()) {
    const THeadlessWindowSystem::WindowInfo* info = ws.Window(id);
    if (!info || !info->Visible) continue;
    const TRect& b = info->Params.Bounds;
    area = any ? TRect(std::min(area.Left, b.Left), std::min(area.Top, b.Top), std::max(area.Right, b.Right),
                       std::max(area.Bottom, b.Bottom))
               : b;
    any = true;
  }
  if (!any) return;
  TBitmap screen;
  ws.ScreenToBitmap(screen);
  area = TRect(std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, screen.Width()),
               std::min(area.Bottom, screen.Height()));
  TBitmap cut;
  cut.SetSize(area.Width(), area.Height());
  cut.Canvas()->CopyRect(TRect(0, 0, area.Width(), area.Height()), screen.Canvas(), area);
  cut.SaveToFile(path);
  ++saved;
}

int RenderPngs(TDesignerWindow& window, const TOptions& opt) {
  std::filesystem::create_directories(opt.PngDir);
  Application()->ProcessMessages();
  const bool given = InjectThen(window, opt, [&window, &opt] {
    Application()->ProcessMessages();
    if (opt.RunMs > 0) Application()->AdvanceClock(opt.RunMs);
    Application()->ProcessMessages();
    window.CheckMessages();
    int saved = 0;
    SavePng(&window, opt.PngDir + "/designer.png", saved);
    SavePng(window.DesignForm(), opt.PngDir + "/form.png", saved);
    SavePng(window.Preview().Form(), opt.PngDir + "/preview.png", saved);
    SavePng(WindowOf(window, "dialog"), opt.PngDir + "/dialog.png", saved);
    SaveScreenPng(opt.PngDir + "/screen.png", saved);
    if (opt.Layout) {
      PrintLayout(window);
    } else {
      std::printf("wrote %d PNG files to %s\n", saved, opt.PngDir.c_str());
    }
    std::fflush(stdout);
  });
  return given ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  TOptions opt;
  if (!ParseArgs(argc, argv, opt)) return Usage(argv[0]);
  try {
    if (!opt.PngDir.empty()) {
      UseHeadless();
    } else {
      auto ws = CreateWindowSystem();
      if (ws->Name() == "headless") {
        std::fprintf(stderr, "zuvovez-designer: no display; rendering PNG files to designer-png/\n");
        opt.PngDir = "designer-png";
      }
      SetWindowSystem(std::move(ws));
    }
    auto window = std::make_unique<TDesignerWindow>(nullptr);
    Application()->SetMainForm(window.get());
    window->Show();
    // The browser and the design surface keep the message of a refused
    // value; the status line takes it over whenever the loop is idle.
    Application()->OnIdle = [w = window.get()](TObject*, bool&) { w->CheckMessages(); };
    int status = 0;
    if (!opt.File.empty() && !window->OpenOrCreate(opt.File)) {
      // The window shows the message too and starts with a new form.
      std::fprintf(stderr, "zuvovez-designer: %s\n", window->StatusLine()->Message().c_str());
      status = 1;
    }
    if (opt.Preview) window->ShowPreview();
    int result = 0;
    if (!opt.PngDir.empty()) {
      result = RenderPngs(*window, opt);
    } else {
      Application()->Run();
    }
    Application()->OnIdle = nullptr;
    return status ? status : result;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zuvovez-designer: %s\n", e.what());
    return 1;
  }
}
