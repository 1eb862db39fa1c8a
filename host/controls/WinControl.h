// TWinControl: a control with a "window" of its own. It holds child
// controls, takes the keyboard focus, receives keys, lays out aligned
// children and erases its background with Color. Its window is created
// lazily: for child controls it is bookkeeping (HandleAllocated, the
// messages that come with a window); a TForm's window is a real top-level
// window of the window system.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "zuvovez/host/controls/ChildIndex.h"
#include "zuvovez/host/controls/Control.h"
#include "zuvovez/host/controls/Docking.h"

namespace zuvovez {

// What CreateParams fills in before a window is created.
struct TCreateParams {
  std::string Caption;
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
  std::uint32_t WindowClassStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  TWinControl* Parent = nullptr;
};

// Window and class styles the controls set in CreateParams.
enum : std::uint32_t {
  CS_VREDRAW = 0x0001,
  CS_HREDRAW = 0x0002,
  CS_DBLCLKS = 0x0008,
  WS_TABSTOP = 0x00010000,
  WS_CLIPSIBLINGS = 0x04000000,
  WS_CLIPCHILDREN = 0x02000000,
  WS_VISIBLE = 0x10000000,
  WS_CHILD = 0x40000000,
  WS_POPUP = 0x80000000,
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  // --- Children -------------------------------------------------------------
  // Windowless children first, then windowed ones, each in z-order (the
  // last is on top), as painting and hit testing see them.
  int ControlCount() const { return static_cast<int>(controls_.size() + winControls_.size()); }
  TControl* Controls(int index) const;
  bool ContainsControl(const TControl* control) const override;  // itself or a descendant
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  // The topmost enabled (or any, with allowDisabled) visible child under a
  // client point, windowed children first; nullptr when none.
  TControl* ControlAtPos(TPoint p, bool allowDisabled = false, bool allowWinControls = false) const;
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;
  // Sends a message to every child.
  void Broadcast(TMessage& message);
  void NotifyControls(std::uint32_t msg);

  // --- Alignment --------------------------------------------------------------
  // Lays out the aligned children again.
  void Realign();
  void DisableAlign();
  void EnableAlign();
  // The area that aligned children fill; descendants shrink it for frames.
  virtual void AdjustClientRect(TRect& rect);

  // --- Window -----------------------------------------------------------------
  bool HandleAllocated() const { return handleAllocated_; }
  // Creates the window when it does not exist yet (the parent's first).
  void HandleNeeded();
  // Destroys and creates the window again, e.g. after a style change.
  void RecreateWnd();

  // --- Focus and keyboard -------------------------------------------------------
  int TabOrder() const;
  void SetTabOrder(int value);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value);
  // The control and every parent up to the form are visible and enabled.
  virtual bool CanFocus() const;
  bool Focused() const;
  // Gives this control the keyboard focus; EInvalidOperation when it cannot
  // take it.
  virtual void SetFocus();
  // Windowed descendants in tab order, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  // The next focusable control after current among the descendants, in tab
  // order (or backwards), wrapping around; nullptr when none.
  TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                               bool checkParent) const;
  // Moves the focus to the next control; returns false when there is none.
  bool SelectNext(TWinControl* current, bool goForward, bool checkTabStop);
  void SelectFirst();

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

  // --- Docking (Docking.h) ---------------------------------------------------
  // A site accepts docked clients; with UseDockManager it stacks them
  // under grabbers.
  bool DockSite() const { return dockSite_; }
  void SetDockSite(bool value) { dockSite_ = value; }
  bool UseDockManager() const { return useDockManager_; }
  void SetUseDockManager(bool value) { useDockManager_ = value; }

  // The clients docked here, in the order they came.
  int DockClientCount() const;
  TControl* DockClients(int index) const;
  bool IsDockClient(const TControl* control) const;
  TGetSiteInfoEvent OnGetSiteInfo;
  TDockOverEvent OnDockOver;
  TDockDropEvent OnDockDrop;
  TUnDockEvent OnUnDock;

  void Invalidate() override;
  // Creates the window deferred while loading and lays out the children.
  void Loaded() override;

 protected:
  friend class TControl;
  friend class TForm;
  friend class TDragManager;

  // --- Docking ------------------------------------------------------------------
  // A dock drag over the site: OnGetSiteInfo may narrow the influence
  // rectangle (the site's screen rectangle) or refuse; OnDockOver may refuse.
  virtual void GetSiteInfo(TControl* client, TRect& influenceRect, TPoint mousePos, bool& canDock);
  virtual void DockOver(TDragDockObject* source, int x, int y, TDragState state, bool& accept);
  // The client has been docked here: OnDockDrop.
  virtual void DockDrop(TDragDockObject* source, int x, int y);
  // The client leaves for newTarget (nullptr: it floats); false keeps it.
  virtual bool DoUnDock(TWinControl* newTarget, TControl* client);
  // Docks the client: the default handling of CM_DOCKCLIENT.
  void CMDockClient(TMessage& message) override;

  // Anchors the children after a change of size, then sends the new bounds
  // to the window, or realigns when there is none yet.
  void BoundsChanged(TWindowPos& wp, int dw, int dh) override;

  // --- Window life cycle ------------------------------------------------------
  virtual void CreateParams(TCreateParams& params);
  // Creates the window (bookkeeping for children) and sends the size; the
  // children's windows follow.
  virtual void CreateWnd();
  virtual void DestroyWnd();
  // Creates this window, then those of the windowed children.
  void CreateHandle();
  void DestroyHandle();

  // --- Keyboard ---------------------------------------------------------------
  virtual void KeyDown(TKey& key, TShiftState shift);
  virtual void KeyPress(char32_t& key);
  virtual void KeyUp(TKey& key, TShiftState shift);
  virtual void DoEnter();
  virtual void DoExit();
  // The events themselves; return true when the key was consumed (set to 0).
  bool DoKeyDown(TMessage& message);
  bool DoKeyPress(TMessage& message);
  bool DoKeyUp(TMessage& message);

  // --- Alignment --------------------------------------------------------------
  // Places the aligned and anchored children inside rect.
  virtual void AlignControls(TControl* control, TRect& rect);
  bool CanAutoSize(int& newWidth, int& newHeight) override;
  // A child came, went, or changed its bounds or visibility. Containers
  // that follow their children's extent (a scroll box) override it.
  virtual void ChildLayoutChanged(TControl* child);
  // A descendant took the keyboard focus; containers that scroll their
  // children (a scroll box) bring it into view. Called for each container
  // from the control's parent outwards.
  virtual void DescendantFocused(TWinControl* control);
  // Takes every child out; the children this control owns are destroyed.
  void DestroyChildren();

  // --- Painting ---------------------------------------------------------------
  // Fills the canvas's clip with Color, but for the wide children that paint
  // all of their rectangle.
  void FillBackground(TCanvas* canvas, TColor color);
  // Opaque children at least this wide are left out of the erased area;
  // narrower ones are erased under and painted over.
  static constexpr int kMinEraseHoleWidth = 128;
  void PaintControl(const TRect& deviceClip, bool erase) override;
  // The control's own drawing between erasing and the children.
  virtual void PaintWindow(const TRect& deviceClip);
  void UnbindCanvases() override;

  // --- Message handlers ---------------------------------------------------------
  void WndProc(TMessage& message) override;
  virtual void WMSize(TMessage& message);
  virtual void WMMove(TMessage& message);
  virtual void WMSetFocus(TMessage& message);
  virtual void WMKillFocus(TMessage& message);
  virtual void WMGetDlgCode(TMessage& message);
  virtual void WMEraseBkgnd(TMessage& message);
  virtual void WMKeyDown(TMessage& message);
  virtual void WMKeyUp(TMessage& message);
  virtual void WMChar(TMessage& message);
  virtual void CMEnter(TMessage& message);
  virtual void CMExit(TMessage& message);
  void WMWindowPosChanged(TMessage& message) override;
  void CMFontChanged(TMessage& message) override;
  void CMColorChanged(TMessage& message) override;
  void CMEnabledChanged(TMessage& message) override;
  void CMVisibleChanged(TMessage& message) override;
  void CMShowHintChanged(TMessage& message) override;
  void CMDialogKey(TMessage& message) override;
  void CMDialogChar(TMessage& message) override;

 private:
  // Moves children with right or bottom anchors after a resize.
  void AnchorChildren(int dw, int dh);
  void DoAlign(TAlign align, TRect& rect);
  void RealignNow();

  std::vector<TControl*> controls_;     // windowless children, z-order
  std::vector<TControl*> winControls_;  // windowed children, z-order
  std::vector<TWinControl*> tabList_;   // windowed children in tab order
  TChildIndex childIndex_;              // where the children lie, for painting damage
  int alignLevel_ = 0;
  bool alignPending_ = false;
  bool aligning_ = false;
  int pendingTabOrder_ = -1;  // TabOrder set before the control had a parent
  bool tabStop_ = false;
  bool handleAllocated_ = false;
  void InsertDockClient(TControl* client, const TRect& dockRect);
  void RemoveDockClient(TControl* client);
  void ForgetDockClient(TControl* client);
  // Plain pointers: a client being freed must still be found when it
  // leaves (RemoveControl), when references to it already read as gone.
  std::vector<TControl*> dockClients_;
  std::vector<TComponentRef<TControl>> dockGrabbers_;  // one per client (empty without a manager)
  bool dockSite_ = false;
  bool useDockManager_ = false;
};

}  // namespace zuvovez
