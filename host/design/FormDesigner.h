// TFormDesigner: the design surface of a form designer. It attaches to a
// form (the root), puts the form and everything on it in the designing
// state and takes the form's mouse and keyboard input, so that the
// components stay still and never react to the user. With the mouse the
// user places new components, selects (click, Shift+click, rubber band),
// moves and resizes them (eight grab handles), all snapped to a grid; with
// the keys he moves and resizes them, deletes, cuts, copies and pastes, and
// undoes and redoes. Over the controls it paints the grid dots, the grab
// handles, the rubber band and the icons of the components that are not
// controls (timers, menus, tray icons). A control whose Visible is False
// shows as a grey dotted outline and can still be selected.
//
// Mouse: a left press on a component selects it (Shift: toggles it in the
// selection) and dragging moves the selection; dropping a control over a
// control that accepts children (csAcceptsControls: panels, group boxes,
// the blotter ...) makes it a child of that one, dropping it over the form
// or another container moves it there. A press on the form's own area
// drags a rubber band that selects the controls it touches (Shift: adds
// them); so does a Ctrl+press inside a container. A click on the form's own
// area selects the form. With a placing class set, a click places a new
// component at its default size at the snapped point and a drag places it
// in the dragged rectangle, inside the container under the press.
//
// Keys: Delete deletes the selection; Ctrl+X, Ctrl+C, Ctrl+V (also
// Shift+Delete, Ctrl+Insert, Shift+Insert) cut, copy and paste; Ctrl+Z
// undoes, Ctrl+Y and Ctrl+Shift+Z redo; Ctrl+A selects all; Tab and
// Shift+Tab select the next or previous component; Escape leaves placing
// mode, else selects the parent of the selected control. The arrow keys
// move the selection to the next grid line (Ctrl+arrow: by one pixel);
// Shift+arrow moves the right or bottom edge the same way (a resize), and
// Ctrl+Shift+arrow by one pixel.
//
// The clipboard holds form-file text: the `object ... end` blocks of the
// selected components as the form writer writes them, so a selection can
// be edited in any text editor and pasted back.
//
// Undo and redo keep snapshots of the form's text (kUndoDepth of each at
// most). Restoring one reads the text back into the same root form, so the
// form's window stays, and selects again the components of the same names.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "zuvovez/host/controls/ControlTypes.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/Component.h"
#include "zuvovez/host/core/Types.h"

namespace zuvovez {

class TBitmap;
class TCanvas;
class TClassInfo;
class TControl;
class TWinControl;

class TFormDesigner : public TComponent, private TFormDesignHook {
 public:
  static constexpr int kUndoDepth = 100;  // snapshots kept for undo (and for redo)
  static constexpr int kHandleSize = 5;   // grab handles are squares of this size
  static constexpr int kIconSize = 28;    // a 24 x 24 palette image on a 2-pixel frame

  // --- Construction ---------------------------------------------------------------
  explicit TFormDesigner(TComponent* owner);
  ~TFormDesigner() override;

  // --- The design -----------------------------------------------------------------
  // The form being designed (not owned): puts it and its components in
  // csDesigning and routes its input to this designer; nullptr detaches
  // (the form keeps its designing state). Clears the selection and the
  // undo history. Attaching makes the form's components again from its
  // text (when it can be written), in the designing state, so that none
  // keeps a timer it started at run time: pointers to the old ones that
  // are held elsewhere become invalid.
  void SetRoot(TForm* root);
  TForm* Root() const { return root_.Get(); }
  // The root as the library's form writer writes it (a shown root's
  // Visible = True is left out: showing the design is not part of it).
  // EWriteError when a component's class is not registered.
  std::string FormText() const;
  // Replaces the design with a form file's text. The text is read in full
  // before anything changes: an error (EReadError "file:line:col: ...",
  // also when the file's root is not a form of the root's class) leaves the
  // old design as it was. Without a root the designer creates one of its
  // own (freed with the designer or by the next SetRoot). Clears the undo
  // history and the selection (OnSelectionChanged); a loaded design is not
  // a modification, so OnModified does not fire.
  void LoadFormText(const std::string& text, const std::string& fileName);
  // An empty TForm "Form1", in the root (or in a root of its own).
  void NewForm();
  // Records an edit made from outside (the browser) as an undo step,
  // repaints the marks and fires OnModified.
  void Modified();
  const std::string& LastError() const { return lastError_; }

  // --- Placing --------------------------------------------------------------------
  // The next click (or drag) on the root places a new instance of the class
  // (a component class other than a form); nullptr: select mode. Placing
  // one ends placing mode. OnPlacingClassChanged fires on every change.
  void SetPlacingClass(const TClassInfo* cls);
  const TClassInfo* PlacingClass() const { return placing_; }
  // The name a new component of the class gets: the class name without its
  // leading T and the lowest number that makes it unique in the root
  // (TZyMeter -> ZyMeter1).
  std::string UniqueName(const std::string& className) const;

  // --- Selection ------------------------------------------------------------------
  const std::vector<TComponent*>& Selection() const { return selection_; }
  // Selects c alone, or with addToSelection toggles it in the selection.
  // Only the root and the components it owns can be selected.
  void Select(TComponent* c, bool addToSelection = false);
  void ClearSelection();
  // Every control of the root on a parent and every icon (not the root
  // itself, nor parts inside other components such as menu items).
  void SelectAll();

  // --- Editing --------------------------------------------------------------------
  void DeleteSelection();
  void CutSelection();
  void CopySelection();
  // Pastes the clipboard's form-file text into the selected container (or
  // the root). Clashing names are renamed (the name's trailing number is
  // raised until it is free), and a pasted control or icon that would cover
  // one of the same class exactly is moved by a grid step until it does
  // not. Throws nothing: text that does not read sets LastError() to the
  // reader's "clipboard:line:col: ..." message and changes nothing.
  void PasteFromClipboard();
  // True when the clipboard holds text that starts like a form object.
  bool CanPaste() const;
  // Pastes form-file text as PasteFromClipboard does; false on an error.
  bool PasteText(const std::string& text);

  void Undo();
  void Redo();
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }

  // --- Grid -----------------------------------------------------------------------
  // 8 by default; 1 = no snapping. Values below 1 are taken as 1, above 64
  // as 64. The dots show for grids of 4 pixels and more.
  void SetGridSize(int pixels);
  int GridSize() const { return grid_; }
  // The nearest grid line to v.
  int Snap(int v) const;

  // --- Geometry -------------------------------------------------------------------
  // Where a component shows on the root's back buffer: a control's bounds,
  // the icon of any other component; empty when it is not shown.
  TRect FormRectOf(const TComponent* c) const;
  // Grab handle i (0 top-left, then clockwise: top, top-right, right,
  // bottom-right, bottom, bottom-left, left) of a rectangle.
  static TRect HandleRect(const TRect& r, int i);
  // The designable component at a point of the root (icons first, then the
  // innermost control the root owns), or nullptr over the root's own area.
  TComponent* ComponentAt(TPoint formPoint) const;
  // The innermost control that accepts children (or the root) under a
  // point, not counting the excluded controls and what lies in them.
  TWinControl* ContainerAt(TPoint formPoint, const std::vector<TComponent*>& excluded = {}) const;

  TNotifyEvent OnSelectionChanged;
  TNotifyEvent OnModified;
  TNotifyEvent OnPlacingClassChanged;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  enum class TDrag { None, Pending, Move, Resize, Band, Place };
  struct TSnapshot {
    std::string Text;
    std::vector<std::string> Selected;
  };
  struct TMoved {
    TComponentRef<TComponent> Comp;
    TRect Bounds;  // a control's bounds in its parent, an icon's rectangle in the root
  };

  // --- Editing helpers ------------------------------------------------------------
  bool IsDesignable(const TComponent* c) const;
  // A control on a parent, or a component shown as an icon.
  bool IsShownComponent(const TComponent* c) const;
  bool IsIconComponent(const TComponent* c) const;
  // A control of the root with Visible False on a parent that shows.
  bool IsHiddenControl(const TControl* c) const;
  // The selected components without those inside another selected one.
  std::vector<TComponent*> TopSelection() const;
  TComponent* Place(const TClassInfo* cls, TWinControl* parent, const TRect& formRect, bool sized);
  void ApplyDrag(TPoint p);
  // The container a drop at p moves a moved control into, or nullptr when
  // every moved control stays in its parent.
  TWinControl* DropTarget(TPoint p) const;
  void FinishMove(TPoint p);
  // Puts back what the drag moved or resized and ends it.
  void CancelDrag();
  void Reparent(TControl* c, TWinControl* parent);
  // Takes a new design state after an edit: pushes the previous snapshot
  // on the undo stack, forgets redo, fires OnModified.
  void RecordChange(const std::vector<std::string>& selectedBefore);
  std::vector<std::string> SelectedNames() const;
  TSnapshot TakeSnapshot() const;
  void Restore(const TSnapshot& s);
  // Reads text into the root (after it lost its components and its
  // properties went back to a new form's); the text is known to read.
  void ReadIntoRoot(const std::string& text, const std::string& fileName);
  void SetSelection(std::vector<TComponent*> list);
  void Attach(TForm* root);
  void Detach();
  void DamageMarks();
  void DamageRect(const TRect& formRect);

  // --- Paint ----------------------------------------------------------------------
  void PaintGrid(TCanvas& canvas, const TRect& clip, TWinControl* container);
  void PaintIcon(TCanvas& canvas, TComponent* c);
  void PaintHandles(TCanvas& canvas);
  TBitmap* IconImage(const std::string& className);

  // --- Hook -----------------------------------------------------------------------
  bool IsDesignEvent(TForm& form, const TWindowEvent& event) override;
  void PaintDesign(TForm& form, TCanvas& canvas, const TRect& formClip) override;

  // --- Input ----------------------------------------------------------------------
  void MouseDown(const TWindowEvent& e);
  void MouseMove(const TWindowEvent& e);
  void MouseUp(const TWindowEvent& e);
  void KeyDown(const TWindowEvent& e);
  void MoveSelectionBy(int key, bool fine, bool resize);
  void SelectNextComponent(bool forward);
  void UpdateCursor(TPoint formPoint);

  TComponentRef<TForm> root_;
  TForm* rootRaw_ = nullptr;        // compared (never used) when the root goes
  std::unique_ptr<TForm> ownRoot_;  // a root the designer made itself (LoadFormText, NewForm)
  const TClassInfo* placing_ = nullptr;
  std::vector<TComponent*> selection_;
  std::vector<TSnapshot> undo_;
  std::vector<TSnapshot> redo_;
  std::string current_;  // the form text after the last recorded change
  std::string lastError_;
  int grid_ = 8;

  TDrag drag_ = TDrag::None;
  TPoint pressAt_;  // form coordinates of the left press
  TRect band_;      // rubber band or placing rectangle (form coordinates), normalised
  int handle_ = -1;
  TComponentRef<TComponent> primary_;  // the component the drag started on
  TComponentRef<TWinControl> bandParent_;
  TComponentRef<TWinControl> dropTarget_;  // framed while a move would reparent
  std::vector<TMoved> moved_;
  std::vector<std::string> namesBefore_;  // the selection when the drag began
  bool bandAdds_ = false;
  TCursor shownCursor_ = crDefault;
  std::map<std::string, std::unique_ptr<TBitmap>> icons_;
};

}  // namespace zuvovez
