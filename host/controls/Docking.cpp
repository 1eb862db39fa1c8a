/*
 * Moves controls between dock sites and floating windows. ManualDock takes the client out of its
 * old site and sends the new one CM_DOCKCLIENT, whose handler passes the client to
 * InsertDockClient; ManualFloat puts it in a TDockFloatForm instead. A site keeps dockClients_ and
 * dockGrabbers_ in parallel, one index for both, so that a client leaves together with its
 * grabber. Event handlers and reparenting run foreign code, hence the TComponentRef checks between
 * steps.
 */
#include "zuvovez/host/controls/Docking.h"

#include <algorithm>

#include "zuvovez/host/controls/Control.h"
#include "zuvovez/host/controls/DockFloatForm.h"
#include "zuvovez/host/controls/DockGrabber.h"
#include "zuvovez/host/controls/Messages.h"
#include "zuvovez/host/controls/WinControl.h"
#include "zuvovez/host/platform/WindowSystem.h"

namespace zuvovez {

namespace {

// Docked clients and grabbers go to the end of the stack when they arrive:
// the top-aligned layout keeps controls in the order of their tops.
constexpr int kStackEnd = 1 << 24;

}  // namespace

// --- The client's side ------------------------------------------------------------------------

TWinControl* TControl::HostDockSite() const {
  // Being a child is not enough: the parent must also list the control as a client, so one placed
  // with a plain SetParent has no dock site.
  TWinControl* p = Parent();
  return p && p->IsDockClient(this) ? p : nullptr;
}

bool TControl::Floating() const {
  return dynamic_cast<TDockFloatForm*>(Parent()) != nullptr;
}

void TControl::ManualDock(TWinControl* site, const TRect& dockRect) {
  // A site inside this control would turn the parent chain into a loop.
  if (!site || site == this || ContainsControl(site)) return;
  TComponentRef<TControl> self(this);
  // A client already in this site is not removed; InsertDockClient finds it listed and leaves it
  // in place.
  if (TWinControl* old = HostDockSite(); old && old != site) old->RemoveDockClient(this);
  if (!self) return;
  // The message carries the address of this local, so it is valid only while Perform runs and a
  // handler must not keep it.
  TDockClientInfo info{this, dockRect, WindowSystem().CursorPos()};
  site->Perform(CM_DOCKCLIENT, 0, reinterpret_cast<std::intptr_t>(&info));
}

// Only the left and top of screenRect are used; the client, or the window it already floats in,
// keeps its size.
void TControl::ManualFloat(const TRect& screenRect) {
  TComponentRef<TControl> self(this);
  if (auto* host = dynamic_cast<TDockFloatForm*>(Parent())) {
    // Already floating: its window moves.
    host->SetBounds(screenRect.Left, screenRect.Top, host->Width(), host->Height());
    return;
  }
  if (TWinControl* old = HostDockSite()) old->RemoveDockClient(this);
  if (!self) return;
  auto* host = new TDockFloatForm(Owner());
  host->SetCaption(Caption().empty() ? Name() : Caption());
  host->SetBounds(screenRect.Left, screenRect.Top, Width(), Height());
  // RemoveDockClient clears the alignment too, but a control that was not docked may still have
  // one, which would override the bounds set below.
  SetAlign(alNone);
  SetParent(host);
  SetBounds(0, 0, Width(), Height());
  host->Show();
}

void TControl::DoStartDock(TObject*& dragObject) {
  if (!OnStartDock) return;
  // Calls a copy, so that a handler may replace the event or free the control without destroying
  // the function that is running. The other event methods here do the same.
  TStartDockEvent handler = OnStartDock;
  handler(this, dragObject);
}

void TControl::DoEndDock(TObject* target, int x, int y) {
  if (!OnEndDock) return;
  TEndDragEvent handler = OnEndDock;
  handler(this, target, x, y);
}

// --- The site's side --------------------------------------------------------------------------

int TWinControl::DockClientCount() const {
  return static_cast<int>(dockClients_.size());
}

TControl* TWinControl::DockClients(int index) const {
  if (index < 0 || index >= DockClientCount()) return nullptr;
  return dockClients_[static_cast<std::size_t>(index)];
}

bool TWinControl::IsDockClient(const TControl* control) const {
  return control && std::find(dockClients_.begin(), dockClients_.end(), control) != dockClients_.end();
}

void TWinControl::GetSiteInfo(TControl* client, TRect& influenceRect, TPoint mousePos, bool& canDock) {
  // Without a handler the caller's rectangle and canDock stand, so the defaults set before the
  // call decide.
  if (!OnGetSiteInfo) return;
  TGetSiteInfoEvent handler = OnGetSiteInfo;
  handler(this, client, influenceRect, mousePos, canDock);
}

void TWinControl::DockOver(TDragDockObject* source, int x, int y, TDragState state, bool& accept) {
  if (!OnDockOver) return;
  TDockOverEvent handler = OnDockOver;
  handler(this, source, x, y, state, accept);
}

void TWinControl::DockDrop(TDragDockObject* source, int x, int y) {
  if (!OnDockDrop) return;
  TDockDropEvent handler = OnDockDrop;
  handler(this, source, x, y);
}

bool TWinControl::DoUnDock(TWinControl* newTarget, TControl* client) {
  // A site without a handler lets its client go. newTarget is null when the client is about to
  // float.
  bool allow = true;
  if (OnUnDock) {
    TUnDockEvent handler = OnUnDock;
    handler(this, client, newTarget, allow);
  }
  return allow;
}

void TWinControl::CMDockClient(TMessage& m) {
  const auto* info = reinterpret_cast<const TDockClientInfo*>(m.LParam);
  if (!info || !info->Client) return;
  InsertDockClient(info->Client, info->DockRect);
  m.Result = 1;
}

void TWinControl::InsertDockClient(TControl* client, const TRect& dockRect) {
  TComponentRef<TControl> self(this);
  TComponentRef<TControl> ref(client);
  // Read before the reparenting below, after which the parent is this site and the old window
  // could no longer be found.
  auto* oldFloat = dynamic_cast<TDockFloatForm*>(client->Parent());
  if (IsDockClient(client)) return;
  // Holds the layout back until grabber and client are both in place with their final alignment.
  DisableAlign();
  if (UseDockManager()) {
    auto* grabber = new TDockGrabber(this, client);
    // The tops only set the stacking order. With two clients docked, the grabber gets 16777216 + 4
    // = 16777220 and its client 16777221, so the pair lands below the earlier ones, grabber first.
    grabber->SetBounds(0, kStackEnd + 2 * static_cast<int>(dockClients_.size()), Width(), kDockGrabberSize);
    grabber->SetAlign(alTop);
    grabber->SetParent(this);
    dockGrabbers_.push_back(grabber);
    client->SetParent(this);
    client->SetBounds(0, kStackEnd + 2 * static_cast<int>(dockClients_.size()) + 1, client->Width(),
                      client->Height());
    client->SetAlign(alTop);
  } else {
    // Without a manager the client lands where the drag put it.
    const TPoint at = ScreenToClient({dockRect.Left, dockRect.Top});
    client->SetParent(this);
    client->SetBounds(at.X, at.Y, client->Width(), client->Height());
    // An empty reference keeps the indexes of the two lists equal when there is no grabber.
    dockGrabbers_.push_back(TComponentRef<TControl>());
  }
  dockClients_.push_back(client);
  EnableAlign();
  if (!self || !ref) return;
  // The window it floated in has served its purpose.
  if (oldFloat && oldFloat->ControlCount() == 0) oldFloat->Release();
}

// Drops the client and its grabber from the lists without touching the client itself; a control
// that is not listed changes nothing.
void TWinControl::ForgetDockClient(TControl* client) {
  for (std::size_t i = 0; i < dockClients_.size(); ++i) {
    if (dockClients_[i] != client) continue;
    dockClients_.erase(dockClients_.begin() + static_cast<std::ptrdiff_t>(i));
    // Copied out before its slot is erased, so the grabber can still be deleted once both lists
    // match again.
    TComponentRef<TControl> grabber = dockGrabbers_[i];
    dockGrabbers_.erase(dockGrabbers_.begin() + static_cast<std::ptrdiff_t>(i));
    // A site being freed frees its grabbers with its other children.
    if (!IsDestroying()) delete grabber.Get();
    return;
  }
}

void TWinControl::RemoveDockClient(TControl* client) {
  ForgetDockClient(client);
  client->SetAlign(alNone);
  // The client leaves first, so that the size below does not follow it.
  client->SetParent(nullptr);
  // An AutoSize site along an edge gives its room back with the last client.
  if (AutoSize() && DockClientCount() == 0) {
    switch (Align()) {
      case alTop:
        SetHeight(0);
        break;
      case alBottom:
        // The top moves down by the height so that the lower edge stays put: top 400 and height
        // 100 become top 500 and height 0. The alRight case does the same with left and width.
        SetBounds(Left(), Top() + Height(), Width(), 0);
        break;
      case alLeft:
        SetWidth(0);
        break;
      case alRight:
        SetBounds(Left() + Width(), Top(), 0, Height());
        break;
      default:
        break;
    }
  }
}

}  // namespace zuvovez
