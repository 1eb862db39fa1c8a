/*
 * Puts tray icons into an X11 system tray: each icon is a small window that the owner of the tray
 * selection is asked to embed. Impl holds the connection, the atoms, the current manager window
 * and the icons. Add creates a window and asks for a place; Dispatch then reads the X events,
 * which report managers coming and going, size changes, exposures and clicks, and afterwards runs
 * the handlers for the queued clicks. An icon can exist with no manager; it asks again when one
 * announces itself.
 */
#include "zuvovez/host/tray/xembed/XEmbedTrayService.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "zuvovez/host/core/Exceptions.h"

namespace zuvovez {

namespace {

constexpr long kRequestDock = 0;
constexpr unsigned long kXEmbedMapped = 1;

Display* Open(const std::string& name) {
  return XOpenDisplay(name.empty() ? nullptr : name.c_str());
}

// The number of bits a channel mask is shifted by, and its width.
int MaskShift(unsigned long mask) {
  // The test for zero ends the loop for an empty mask. For the 5-6-5 red mask 0xF800 the shift is
  // 11, and MaskBits then counts 5.
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}
int MaskBits(unsigned long mask) {
  int bits = 0;
  for (mask >>= MaskShift(mask); mask & 1; mask >>= 1) ++bits;
  return bits;
}

std::string SelectionName(int screen) {
  return "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
}

// Xlib's default error handler ends the process. A tray that vanished under
// an icon (its window destroyed between two requests) must not end the
// application, so errors on the tray's own connections are ignored; those
// of other connections go to the handler that was there before.
std::vector<Display*>& TrayDisplays() {
  static std::vector<Display*> displays;
  return displays;
}
XErrorHandler previousHandler = nullptr;

int IgnoreTrayErrors(Display* dpy, XErrorEvent* error) {
  const auto& ours = TrayDisplays();
  if (std::find(ours.begin(), ours.end(), dpy) != ours.end()) return 0;
  return previousHandler ? previousHandler(dpy, error) : 0;
}

void AddTrayDisplay(Display* dpy) {
  // The error handler is global to the process and stays installed after the last tray connection
  // has gone. When a first connection is added again, the old handler may therefore be
  // IgnoreTrayErrors itself; storing that would make it call itself without end.
  if (TrayDisplays().empty()) {
    XErrorHandler old = XSetErrorHandler(IgnoreTrayErrors);
    if (old != IgnoreTrayErrors) previousHandler = old;
  }
  TrayDisplays().push_back(dpy);
}

void RemoveTrayDisplay(Display* dpy) {
  auto& ours = TrayDisplays();
  ours.erase(std::remove(ours.begin(), ours.end(), dpy), ours.end());
}

}  // namespace

struct TXEmbedTrayService::Impl {
  struct Icon {
    Window Win = 0;
    TTrayImage Image;
    std::string Tip;
    TTrayActionHandler Handler;
    int Width = 0;
    int Height = 0;
    int DockRequests = 0;
    bool HadPress = false;
    Time LastPress = 0;
  };
  struct Pending {
    TTrayIconId Id;
    TTrayAction Action;
    TPoint Pos;
  };

  Display* Dpy = nullptr;
  int Screen = 0;
  Window Root = 0;
  Atom Selection = 0;
  Atom Opcode = 0;
  Atom Manager = 0;
  Atom XEmbedInfo = 0;
  Window TrayManager = 0;
  std::map<TTrayIconId, Icon> Icons;
  std::deque<Pending> Queue;
  TTrayIconId NextId = 1;

  // Finds the tray manager and watches it, so that its end is noticed.
  void FindManager() {
    // The server grab keeps the owner from vanishing between the lookup and the selection of its
    // events, which would lose its DestroyNotify. The flush sends the ungrab at once, as other
    // clients are held up until then.
    XGrabServer(Dpy);
    TrayManager = XGetSelectionOwner(Dpy, Selection);
    if (TrayManager) XSelectInput(Dpy, TrayManager, StructureNotifyMask);
    XUngrabServer(Dpy);
    XFlush(Dpy);
  }

  void RequestDock(Icon& icon) {
    // Without a manager the icon just stays undocked; Handle repeats the request when a manager
    // announces itself.
    if (!TrayManager) return;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = TrayManager;
    ev.xclient.message_type = Opcode;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = CurrentTime;
    ev.xclient.data.l[1] = kRequestDock;
    ev.xclient.data.l[2] = static_cast<long>(icon.Win);
    XSendEvent(Dpy, TrayManager, False, NoEventMask, &ev);
    XFlush(Dpy);
    ++icon.DockRequests;
  }

  void SetTip(Icon& icon) {
    XStoreName(Dpy, icon.Win, icon.Tip.c_str());
    XFlush(Dpy);
  }

  // Paints the picture centred in the window, enlarged by the largest whole
  // factor that fits; the rest shows the tray's own background.
  void Paint(Icon& icon) {
    XClearWindow(Dpy, icon.Win);
    const TTrayImage& img = icon.Image;
    if (img.Width <= 0 || img.Height <= 0 || icon.Width <= 0 || icon.Height <= 0) {
      XFlush(Dpy);
      return;
    }
    // A 16 x 16 picture in a 40 x 40 window gets scale 2, is drawn 32 x 32 and starts at 4, 4. In
    // a window smaller than the picture the quotient is 0 and is raised to 1; the server then
    // clips what sticks out.
    const int scale = std::max(1, std::min(icon.Width / img.Width, icon.Height / img.Height));
    const int w = img.Width * scale;
    const int h = img.Height * scale;
    const int x0 = (icon.Width - w) / 2;
    const int y0 = (icon.Height - h) / 2;
    Visual* visual = DefaultVisual(Dpy, Screen);
    const int depth = DefaultDepth(Dpy, Screen);
    // Created without data, because the buffer size depends on the bytes_per_line that Xlib works
    // out from the depth and the 32-bit padding. The buffer comes from malloc since XDestroyImage
    // releases it with free.
    XImage* image = XCreateImage(Dpy, visual, depth, ZPixmap, 0, nullptr, w, h, 32, 0);
    if (!image) return;
    image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) * h));
    const unsigned long masks[3] = {visual->red_mask, visual->green_mask, visual->blue_mask};
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = img.Argb[static_cast<std::size_t>(y / scale) * img.Width + x / scale];
        const unsigned channels[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
        unsigned long pixel = 0;
        for (int c = 0; c < 3; ++c) {
          // Reduces each 8-bit channel to the width of the visual's mask: red 0xFF with mask
          // 0xF800 becomes 31, shifted by 11 to 0xF800.
          const int bits = MaskBits(masks[c]);
          pixel |= (static_cast<unsigned long>(channels[c]) >> (8 - std::min(bits, 8)))
                   << MaskShift(masks[c]);
        }
        XPutPixel(image, x, y, pixel);
      }
    }
    GC gc = XCreateGC(Dpy, icon.Win, 0, nullptr);
    XPutImage(Dpy, icon.Win, gc, image, 0, 0, x0, y0, w, h);
    XFreeGC(Dpy, gc);
    XDestroyImage(image);
    XFlush(Dpy);
  }

  Icon* ByWindow(Window w, TTrayIconId* id) {
    for (auto& [key, icon] : Icons) {
      if (icon.Win == w) {
        *id = key;
        return &icon;
      }
    }
    return nullptr;
  }

  // Sorts events by window. The MANAGER message comes through the root window and DestroyNotify
  // through the manager's, so both are tested before the lookup among the icons, which would drop
  // them.
  void Handle(XEvent& ev) {
    if (ev.type == ClientMessage && ev.xclient.message_type == Manager &&
        static_cast<Atom>(ev.xclient.data.l[1]) == Selection) {
      // A new tray manager: every icon asks it for a place.
      FindManager();
      for (auto& [id, icon] : Icons) RequestDock(icon);
      return;
    }
    if (ev.type == DestroyNotify && ev.xdestroywindow.window == TrayManager) {
      TrayManager = 0;
      return;
    }
    TTrayIconId id = 0;
    Icon* icon = ByWindow(ev.xany.window, &id);
    if (!icon) return;
    switch (ev.type) {
      case ConfigureNotify:
        // Moves also send ConfigureNotify; only a new size changes the scale and the offsets.
        if (ev.xconfigure.width != icon->Width || ev.xconfigure.height != icon->Height) {
          icon->Width = ev.xconfigure.width;
          icon->Height = ev.xconfigure.height;
          Paint(*icon);
        }
        break;
      case Expose:
        // count is the number of Expose events still to follow, so a series causes one repaint.
        if (ev.xexpose.count == 0) Paint(*icon);
        break;
      case ButtonPress:
        // A second press within the double-click time is the double click,
        // as the classic desktop reports it in place of the second press.
        if (ev.xbutton.button == Button1) {
          // Uses the server's millisecond stamps, so delays in Dispatch do not matter. Were
          // kTrayDoubleClickMs 500, presses at 1000, 1200 and 1300 would give a double click at
          // 1200 only: it clears HadPress, and 1300 starts a new pair. Each release adds its
          // LeftUp separately.
          if (icon->HadPress && ev.xbutton.time - icon->LastPress <= static_cast<Time>(kTrayDoubleClickMs)) {
            icon->HadPress = false;
            Queue.push_back({id, TTrayAction::LeftDoubleClick, {ev.xbutton.x_root, ev.xbutton.y_root}});
          } else {
            icon->HadPress = true;
            icon->LastPress = ev.xbutton.time;
          }
        }
        break;
      case ButtonRelease:
        if (ev.xbutton.button == Button1) {
          Queue.push_back({id, TTrayAction::LeftUp, {ev.xbutton.x_root, ev.xbutton.y_root}});
        } else if (ev.xbutton.button == Button3) {
          Queue.push_back({id, TTrayAction::RightUp, {ev.xbutton.x_root, ev.xbutton.y_root}});
        }
        break;
      default:
        break;
    }
  }
};

TXEmbedTrayService::TXEmbedTrayService(const std::string& display) : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  d.Dpy = Open(display);
  if (!d.Dpy) throw EInvalidOperation("the X display cannot be opened");
  AddTrayDisplay(d.Dpy);
  d.Screen = DefaultScreen(d.Dpy);
  d.Root = RootWindow(d.Dpy, d.Screen);
  d.Selection = XInternAtom(d.Dpy, SelectionName(d.Screen).c_str(), False);
  d.Opcode = XInternAtom(d.Dpy, "_NET_SYSTEM_TRAY_OPCODE", False);
  d.Manager = XInternAtom(d.Dpy, "MANAGER", False);
  d.XEmbedInfo = XInternAtom(d.Dpy, "_XEMBED_INFO", False);
  // The MANAGER announcement of a new tray goes to the root window.
  XSelectInput(d.Dpy, d.Root, StructureNotifyMask);
  // Comes after the root selection: a manager that starts in between is then found here or
  // announced by its message.
  d.FindManager();
}

TXEmbedTrayService::~TXEmbedTrayService() {
  SetPumping(false);
  for (auto& [id, icon] : impl_->Icons) XDestroyWindow(impl_->Dpy, icon.Win);
  XCloseDisplay(impl_->Dpy);
  // Removed only after closing, since XCloseDisplay still syncs and can report errors. The entry
  // has to go all the same, as a later connection could get the same address.
  RemoveTrayDisplay(impl_->Dpy);
}

bool TXEmbedTrayService::DisplayOpens(const std::string& display) {
  Display* dpy = Open(display);
  if (!dpy) return false;
  XCloseDisplay(dpy);
  return true;
}

bool TXEmbedTrayService::ManagerRunning(const std::string& display) {
  Display* dpy = Open(display);
  if (!dpy) return false;
  const Atom selection = XInternAtom(dpy, SelectionName(DefaultScreen(dpy)).c_str(), False);
  const bool running = XGetSelectionOwner(dpy, selection) != 0;
  XCloseDisplay(dpy);
  return running;
}

TTrayIconId TXEmbedTrayService::Add(const TTrayImage& image, const std::string& tip,
                                    TTrayActionHandler handler) {
  Impl& d = *impl_;
  Impl::Icon icon;
  icon.Image = image;
  icon.Tip = tip;
  icon.Handler = std::move(handler);
  // X refuses windows of zero width or height. The size given by the tray arrives later as
  // ConfigureNotify.
  icon.Width = std::max(1, image.Width);
  icon.Height = std::max(1, image.Height);
  XSetWindowAttributes attrs{};
  attrs.background_pixmap = ParentRelative;
  attrs.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask;
  icon.Win = XCreateWindow(d.Dpy, d.Root, 0, 0, icon.Width, icon.Height, 0, CopyFromParent, InputOutput,
                           CopyFromParent, CWBackPixmap | CWEventMask, &attrs);
  // Version 0 and the mapped flag: the window is not mapped here, and the flag asks the embedder
  // to do it. Format 32 data is passed to Xlib as an array of long, even where long has 64 bits.
  const unsigned long info[2] = {0, kXEmbedMapped};
  XChangeProperty(d.Dpy, icon.Win, d.XEmbedInfo, d.XEmbedInfo, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(info), 2);
  const TTrayIconId id = d.NextId++;
  Impl::Icon& stored = d.Icons[id] = std::move(icon);
  d.SetTip(stored);
  d.RequestDock(stored);
  SetPumping(true);
  return id;
}

void TXEmbedTrayService::Modify(TTrayIconId id, const TTrayImage& image, const std::string& tip) {
  auto it = impl_->Icons.find(id);
  if (it == impl_->Icons.end()) return;
  Impl::Icon& icon = it->second;
  if (tip != icon.Tip) {
    icon.Tip = tip;
    impl_->SetTip(icon);
  }
  if (!(image == icon.Image)) {
    icon.Image = image;
    impl_->Paint(icon);
  }
}

void TXEmbedTrayService::Delete(TTrayIconId id) {
  auto it = impl_->Icons.find(id);
  if (it == impl_->Icons.end()) return;
  // The tray manager notices the destroyed window and gives up its place.
  XDestroyWindow(impl_->Dpy, it->second.Win);
  XFlush(impl_->Dpy);
  impl_->Icons.erase(it);
  if (impl_->Icons.empty()) SetPumping(false);
}

void TXEmbedTrayService::Dispatch() {
  Impl& d = *impl_;
  while (XPending(d.Dpy) > 0) {
    XEvent ev;
    XNextEvent(d.Dpy, &ev);
    d.Handle(ev);
  }
  // The handlers run after the events are read: a handler may delete icons.
  while (!d.Queue.empty()) {
    const Impl::Pending p = d.Queue.front();
    d.Queue.pop_front();
    auto it = d.Icons.find(p.Id);
    if (it == d.Icons.end()) continue;
    // A copy, so that the function survives a handler that deletes its own icon.
    TTrayActionHandler handler = it->second.Handler;
    if (handler) handler(p.Action, p.Pos);
  }
}

unsigned long TXEmbedTrayService::IconWindow(TTrayIconId id) const {
  auto it = impl_->Icons.find(id);
  return it == impl_->Icons.end() ? 0 : it->second.Win;
}

int TXEmbedTrayService::DockRequests(TTrayIconId id) const {
  auto it = impl_->Icons.find(id);
  return it == impl_->Icons.end() ? 0 : it->second.DockRequests;
}

namespace {

// Offers this backend to the factory during static initialisation. With preferred set a tray
// manager must be running already; otherwise a display that opens will do, because icons dock when
// a manager turns up later.
const bool kRegistered = RegisterTrayBackend("xembed", [](bool preferred) -> std::unique_ptr<TTrayService> {
  if (preferred ? !TXEmbedTrayService::ManagerRunning("") : !TXEmbedTrayService::DisplayOpens("")) {
    return nullptr;
  }
  return std::make_unique<TXEmbedTrayService>();
});

}  // namespace

}  // namespace zuvovez
