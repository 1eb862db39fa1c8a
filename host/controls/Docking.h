// Docking: a control whose DragKind is dkDock is dragged (by its body, or
// by the grabber a dock manager gives it) onto a windowed control whose
// DockSite is on. The site is asked through OnGetSiteInfo and OnDockOver;
// the drag shows in DockRect where the client would land; on the drop the
// site docks the client (CM_DOCKCLIENT), fires OnDockDrop, and the client
// fires OnEndDock. Dropped away from every site, the client floats in a
// window of its own; its old site fires OnUnDock, which may refuse. A site
// with UseDockManager stacks its clients from the top of its client area,
// each under a small grabber to drag it by; an AutoSize site along an edge
// grows to take a client (see CM_DOCKCLIENT) and shrinks when the last one
// leaves.
#pragma once

#include <functional>

#include "zuvovez/host/controls/ControlTypes.h"
#include "zuvovez/host/core/Object.h"
#include "zuvovez/host/core/Types.h"

namespace zuvovez {

class TControl;
class TWinControl;

// What a dock drag offers the sites it passes over.
class TDragDockObject : public TObject {
 public:
  explicit TDragDockObject(TControl* control) : control_(control) {}
  // The client being dragged.
  TControl* Control() const { return control_; }
  // Where the client would land, in screen coordinates: inside the site
  // that accepts it, or its own size at the pointer when it would float.
  const TRect& DockRect() const { return dockRect_; }
  void SetDockRect(const TRect& value) { dockRect_ = value; }
  // The site that accepts the client now, nullptr when it would float.
  TWinControl* Site() const { return site_; }
  void SetSite(TWinControl* value) { site_ = value; }
  bool Floating() const { return site_ == nullptr; }

 private:
  TControl* control_;
  TWinControl* site_ = nullptr;
  TRect dockRect_;
};

using TGetSiteInfoEvent = std::function<void(TObject* sender, TControl* dockClient, TRect& influenceRect,
                                             TPoint mousePos, bool& canDock)>;
using TDockOverEvent = std::function<void(TObject* sender, TDragDockObject* source, int x, int y,
                                          TDragState state, bool& accept)>;
using TDockDropEvent = std::function<void(TObject* sender, TDragDockObject* source, int x, int y)>;
using TUnDockEvent =
    std::function<void(TObject* sender, TControl* client, TWinControl* newTarget, bool& allow)>;

// The height of the grabber a dock manager puts above each docked client.
constexpr int kDockGrabberSize = 10;

}  // namespace zuvovez
