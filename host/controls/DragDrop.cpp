#include "zuvovez/host/controls/DragDrop.h"

#include <cstdlib>
#include <memory>

#include "zuvovez/host/controls/Control.h"
#include "zuvovez/host/controls/Docking.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/Screen.h"
#include "zuvovez/host/controls/WinControl.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

// The one drag of the application, and the protected control methods it
// calls.
class TDragManager {
 public:
  static TDragManager& Instance() {
    static TDragManager manager;
    return manager;
  }

  bool Active() const { return source_.Get() != nullptr; }

  // A source freed during its drag leaves no drag behind: the cursor comes
  // back and nothing more is reported.
  void Reap() {
    if (!live_ || source_) return;
    live_ = false;
    target_ = TComponentRef<TControl>();
    if (started_) Screen()->SetCursor(crDefault);
    started_ = false;
    HideDockFrame();
  }
  TControl* Source() const { return source_.Get(); }

  TDragInfo Info() {
    Reap();
    TDragInfo info;
    info.Source = source_.Get();
    info.DragObject = info.Source ? DragObject() : nullptr;
    info.Target = target_.Get();
    info.Accepted = accepted_;
    info.Started = started_;
    info.ScreenPos = pos_;
    info.Docking = dock_;
    if (dock_ && dockObject_) {
      info.DockRect = dockObject_->DockRect();
      info.DockSite = dockObject_->Site();
    }
    return info;
  }

  void Begin(TControl* source, bool immediate, int threshold, TPoint screenPos) {
    if (Active() || !source || source->IsDesigning()) return;
    source_ = source;
    live_ = true;
    dragObject_ = nullptr;
    dragObjectIsSource_ = true;
    target_ = TComponentRef<TControl>();
    accepted_ = false;
    started_ = false;
    start_ = pos_ = screenPos;
    threshold_ = threshold < 0 ? kDragThreshold : threshold;
    dock_ = source->DragKind() == dkDock;
    dockObject_.reset();
    // Where the pointer holds the client: a floating client keeps that
    // point under the pointer.
    grab_ = source->ScreenToClient(screenPos);
    // The source holds the mouse, so that every move and the release reach
    // the drag wherever the pointer goes on its form.
    if (TForm* form = source->ParentForm()) form->SetCaptureControl(source);
    if (immediate) Start();
  }

  // Follows the pointer to a new screen position.
  void Move(TPoint screen) {
    pos_ = screen;
    if (!Active()) return;
    if (!started_) {
      if (std::abs(screen.X - start_.X) < threshold_ && std::abs(screen.Y - start_.Y) < threshold_) return;
      Start();
      if (!Active()) return;
    }
    TComponentRef<TControl> found(dock_ ? FindSite(screen) : FindTarget(screen));
    if (found.Get() != target_.Get()) {
      Leave();
      if (!Active()) return;
      target_ = found;
      accepted_ = false;
      if (TControl* t = target_.Get()) Ask(t, dsDragEnter);
      if (!Active()) return;
    }
    if (TControl* t = target_.Get()) Ask(t, dsDragMove);
    if (!Active()) return;
    ShowCursor();
  }

  // Ends the drag: dropped at the pointer, or cancelled.
  void Done(bool drop) {
    TComponentRef<TControl> source = source_;
    if (!source) return;
    const bool started = started_;
    TComponentRef<TControl> target = target_;
    const bool accepted = accepted_ && drop && started;
    TObject* dragObject = DragObject();
    const TPoint pos = pos_;
    // The state is cleared first: a handler may begin another drag.
    source_ = TComponentRef<TControl>();
    target_ = TComponentRef<TControl>();
    started_ = false;
    live_ = false;
    if (TForm* form = source ? source->ParentForm() : nullptr) {
      if (form->CaptureControl() == source.Get()) form->SetCaptureControl(nullptr);
    }
    if (started) Screen()->SetCursor(crDefault);
    if (!started) return;
    if (dock_) {
      HideDockFrame();
      std::unique_ptr<TDragDockObject> dock = std::move(dockObject_);
      DockDone(source, target, dock.get(), drop, pos);
      return;
    }
    TControl* t = target.Get();
    TPoint local;
    if (t) {
      local = t->ScreenToClient(pos);
      bool ignored = false;
      t->DragOver(dragObject, local.X, local.Y, dsDragLeave, ignored);
    }
    if (accepted && target) {
      target->DragDrop(dragObject, local.X, local.Y);
    }
    if (source) {
      if (accepted && target) {
        source->DoEndDrag(target.Get(), local.X, local.Y);
      } else {
        source->DoEndDrag(nullptr, 0, 0);
      }
    }
  }

  // The end of a dock drag: the site that accepted the client docks it,
  // a drop elsewhere floats it, a cancel leaves it where it was.
  static void DockDone(TComponentRef<TControl> source, TComponentRef<TControl> target, TDragDockObject* dock,
                       bool drop, TPoint pos) {
    auto* site = dynamic_cast<TWinControl*>(target.Get());
    TPoint local;
    if (site) {
      local = site->ScreenToClient(pos);
      bool ignored = true;
      site->DockOver(dock, local.X, local.Y, dsDragLeave, ignored);
    }
    TControl* client = source.Get();
    if (!client) return;
    if (!drop) {
      client->DoEndDock(nullptr, 0, 0);
      return;
    }
    site = dock->Site() && target ? dock->Site() : nullptr;
    TWinControl* old = client->HostDockSite();
    if (site && site == old) {
      client->DoEndDock(site, local.X, local.Y);
      return;
    }
    if (old) {
      TComponentRef<TControl> oldRef(old);
      const bool allow = old->DoUnDock(site, client);
      if (!source) return;
      if (!allow) {
        client->DoEndDock(nullptr, 0, 0);
        return;
      }
    }
    if (site) {
      TComponentRef<TControl> siteRef(site);
      client->ManualDock(site, dock->DockRect());
      if (!siteRef || !source) return;
      site->DockDrop(dock, local.X, local.Y);
      if (!source) return;
      client->DoEndDock(site, local.X, local.Y);
    } else {
      client->ManualFloat(dock->DockRect());
      if (!source) return;
      client->DoEndDock(nullptr, pos.X, pos.Y);
    }
  }

 private:
  TObject* DragObject() const {
    return dragObjectIsSource_ ? static_cast<TObject*>(source_.Get()) : dragObject_;
  }

  void Start() {
    TControl* source = source_.Get();
    TComponentRef<TControl> ref(source);
    TObject* object = nullptr;
    if (dock_) {
      source->DoStartDock(object);
    } else {
      source->DoStartDrag(object);
    }
    if (!ref || source_.Get() != source) return;
    if (dock_) {
      // A dock drag always offers its dock object.
      dockObject_ = std::make_unique<TDragDockObject>(source);
      dragObject_ = dockObject_.get();
      dragObjectIsSource_ = false;
    } else {
      dragObject_ = object;
      dragObjectIsSource_ = object == nullptr;
    }
    started_ = true;
    UpdateDockRect();
    ShowCursor();
  }

  void Ask(TControl* target, TDragState state) {
    const TPoint local = target->ScreenToClient(pos_);
    if (dock_) {
      // A site accepts unless OnDockOver refuses.
      auto* site = static_cast<TWinControl*>(target);
      bool accept = true;
      site->DockOver(dockObject_.get(), local.X, local.Y, state, accept);
      if (state != dsDragLeave) {
        accepted_ = accept;
        UpdateDockRect();
      }
      return;
    }
    bool accept = false;
    target->DragOver(DragObject(), local.X, local.Y, state, accept);
    if (state != dsDragLeave) accepted_ = accept;
  }

  // Where the client would land: inside the accepting site, or at the
  // pointer in its own size.
  void UpdateDockRect() {
    if (!dockObject_) return;
    TControl* client = source_.Get();
    auto* site = accepted_ ? dynamic_cast<TWinControl*>(target_.Get()) : nullptr;
    dockObject_->SetSite(site);
    if (site) {
      TRect r = site->ClientRect();
      site->AdjustClientRect(r);
      const TPoint o = site->ClientToScreen({0, 0});
      dockObject_->SetDockRect(TRect(r.Left + o.X, r.Top + o.Y, r.Right + o.X, r.Bottom + o.Y));
      ShowDockFrame(site->ParentForm(), dockObject_->DockRect());
      return;
    }
    HideDockFrame();
    if (client) {
      const int x = pos_.X - grab_.X;
      const int y = pos_.Y - grab_.Y;
      dockObject_->SetDockRect(TRect(x, y, x + client->Width(), y + client->Height()));
    }
  }

  // The dock rectangle shows as a two-pixel frame of inverted pixels drawn
  // over the form's picture, and is painted away again.
  void ShowDockFrame(TForm* form, const TRect& screen) {
    if (!form) return;
    const TPoint o = form->ClientToScreen({0, 0});
    const TRect r(screen.Left - o.X, screen.Top - o.Y, screen.Right - o.X, screen.Bottom - o.Y);
    if (frameForm_.Get() == form && frameRect_ == r) return;
    HideDockFrame();
    // Inverted pixels show on any ground, the dark panels included.
    TCanvas* canvas = form->Buffer()->Canvas();
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetMode(pmNot);
    canvas->Rectangle(r);
    canvas->Rectangle(TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1));
    canvas->Pen()->SetMode(pmCopy);
    canvas->Brush()->SetStyle(bsSolid);
    form->QueuePresent(r);
    frameForm_ = form;
    frameRect_ = r;
  }

  void HideDockFrame() {
    auto* form = static_cast<TForm*>(frameForm_.Get());
    frameForm_ = TComponentRef<TControl>();
    if (!form) return;
    form->AddDamage(frameRect_, true);
    form->PaintPending();
  }

  // The nearest dock site under a screen point that takes the client: not
  // the client itself nor one of its children, and one whose influence
  // rectangle (its screen rectangle unless OnGetSiteInfo says otherwise)
  // holds the point.
  TWinControl* FindSite(TPoint screen) {
    TControl* client = source_.Get();
    for (TControl* c = FindTarget(screen); c; c = c->Parent()) {
      auto* site = dynamic_cast<TWinControl*>(c);
      if (!site || !site->DockSite() || !client) continue;
      bool inside = false;
      for (const TControl* p = site; p && !inside; p = p->Parent()) inside = p == client;
      if (inside) continue;
      const TPoint o = site->ClientToScreen({0, 0});
      TRect influence(o.X, o.Y, o.X + site->Width(), o.Y + site->Height());
      bool canDock = true;
      TComponentRef<TControl> ref(site);
      site->GetSiteInfo(client, influence, screen, canDock);
      if (!ref || !source_) return nullptr;
      if (canDock && PtInRect(influence, screen)) return site;
    }
    return nullptr;
  }

  void Leave() {
    if (TControl* t = target_.Get()) Ask(t, dsDragLeave);
    target_ = TComponentRef<TControl>();
    accepted_ = false;
    UpdateDockRect();
  }

  void ShowCursor() {
    TControl* source = source_.Get();
    if (!source) return;
    if (dock_) {
      // A dock drag can always end: in a site, or floating.
      Screen()->SetCursor(accepted_ && target_ ? source->DragCursor() : crDefault);
      return;
    }
    Screen()->SetCursor(accepted_ && target_ ? source->DragCursor() : crNoDrop);
  }

  // The topmost enabled control under a screen point, on the forms shown.
  static TControl* FindTarget(TPoint screen) {
    for (int i = Screen()->FormCount() - 1; i >= 0; --i) {
      TForm* form = Screen()->Forms(i);
      if (!form->Visible() || !form->Enabled()) continue;
      TPoint p = form->ScreenToClient(screen);
      if (!PtInRect(form->ClientRect(), p)) continue;
      TWinControl* w = form;
      for (;;) {
        TControl* c = w->ControlAtPos(p, false, true);
        if (!c) return w;
        p = {p.X - c->Left(), p.Y - c->Top()};
        auto* inner = dynamic_cast<TWinControl*>(c);
        if (!inner) return c;
        w = inner;
      }
    }
    return nullptr;
  }

  TComponentRef<TControl> source_;
  TComponentRef<TControl> target_;
  TObject* dragObject_ = nullptr;
  bool dragObjectIsSource_ = true;
  bool accepted_ = false;
  bool started_ = false;
  bool live_ = false;  // a drag was begun and has not been ended
  bool dock_ = false;  // a dock drag (the source's DragKind is dkDock)
  // The dock rectangle drawn on a form, in that form's client coordinates.
  TComponentRef<TControl> frameForm_;
  TRect frameRect_;
  std::unique_ptr<TDragDockObject> dockObject_;
  TPoint grab_;
  TPoint start_;
  TPoint pos_;
  int threshold_ = kDragThreshold;
};

TDragInfo CurrentDrag() {
  return TDragManager::Instance().Info();
}

void CancelDrag() {
  TDragManager::Instance().Done(false);
}

bool DragFilterMessage(TControl* control, TMessage& m) {
  TDragManager& drag = TDragManager::Instance();
  drag.Reap();
  if (drag.Active()) {
    switch (m.Msg) {
      case WM_MOUSEMOVE:
        if (control != drag.Source()) return false;
        drag.Move(control->ClientToScreen(LParamToPoint(m.LParam)));
        return true;
      case WM_LBUTTONUP:
        if (control != drag.Source()) return false;
        drag.Move(control->ClientToScreen(LParamToPoint(m.LParam)));
        drag.Done(true);
        return true;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
      case WM_RBUTTONDBLCLK:
      case WM_MBUTTONDOWN:
      case WM_MBUTTONUP:
      case WM_MBUTTONDBLCLK:
      case WM_CONTEXTMENU:
        return control == drag.Source();
      case WM_KEYDOWN:
        if (m.WParam != VK_ESCAPE) return false;
        drag.Done(false);
        return true;
      case WM_CANCELMODE:
        // The source lost the mouse (hidden, disabled, freed).
        if (control == drag.Source()) drag.Done(false);
        return false;
      default:
        return false;
    }
  }
  if ((m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK) && control->DragMode() == dmAutomatic &&
      !control->IsDesigning() && control->Enabled()) {
    drag.Begin(control, false, -1, control->ClientToScreen(LParamToPoint(m.LParam)));
    return true;
  }
  return false;
}

// --- TControl's side ----------------------------------------------------------------------

void TControl::BeginDrag(bool immediate, int threshold) {
  TDragManager::Instance().Begin(this, immediate, threshold, WindowSystem().CursorPos());
}

void TControl::EndDrag(bool drop) {
  if (Dragging()) TDragManager::Instance().Done(drop);
}

bool TControl::Dragging() const {
  return TDragManager::Instance().Source() == this;
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
  accept = static_cast<bool>(OnDragOver);
  if (!OnDragOver) return;
  TDragOverEvent handler = OnDragOver;
  handler(this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, int x, int y) {
  if (!OnDragDrop) return;
  TDragDropEvent handler = OnDragDrop;
  handler(this, source, x, y);
}

void TControl::DoStartDrag(TObject*& dragObject) {
  if (!OnStartDrag) return;
  TStartDragEvent handler = OnStartDrag;
  handler(this, dragObject);
}

void TControl::DoEndDrag(TObject* target, int x, int y) {
  if (!OnEndDrag) return;
  TEndDragEvent handler = OnEndDrag;
  handler(this, target, x, y);
}

}  // namespace zuvovez
