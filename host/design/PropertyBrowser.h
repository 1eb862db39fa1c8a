// TPropertyBrowser: the designer's grid of the selected components'
// published properties. Two tabs at the top choose the properties or the
// events; below them each row shows a name and a value, in the order the
// class's property table declares them (with the component's Name first).
// Objects a property holds (a font, a palette, a bevel) and sets expand into
// rows of their own; the selected row carries a text field or a drop-down
// list for its value (for a colour an editable one with the colour names),
// and a "..." button when its property editor has a
// dialog. Every change goes through the property's setter, through the
// property editors registered for it, and fires OnModified. A bad value
// leaves the property as it was and shows why in a line at the bottom.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "zuvovez/host/controls/CustomControl.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/design/PropertyEditor.h"

namespace zuvovez {

class TPropertyBrowserList;
class TPropertyBrowserEdit;
class TScrollBar;

class TPropertyBrowser : public TCustomControl {
 public:
  explicit TPropertyBrowser(TComponent* owner);
  ~TPropertyBrowser() override;

  // --- Content ----------------------------------------------------------------
  // The form being designed: component references list and find its
  // components. nullptr clears it.
  void SetRoot(TComponent* root);
  TComponent* Root() const { return root_; }
  // One component, several (the rows then hold the properties they all
  // share that allow it, paMultiSelect, and a change sets all of them), or
  // none. A component that is destroyed leaves the selection by itself.
  void SetSelection(const std::vector<TComponent*>& selection);
  const std::vector<TComponent*>& Selection() const { return selection_; }
  // Reads the values again after something else changed them; the
  // expanded rows, the selected row and the scroll position stay.
  void Refresh();
  // The Events tab (true) or the Properties tab.
  void SetShowEvents(bool events);
  bool ShowEvents() const { return events_; }

  // --- Rows -------------------------------------------------------------------
  // The rows shown, top to bottom (those scrolled out of view included).
  int RowCount() const { return static_cast<int>(rows_.size()); }
  // "Palette.Low" for a sub-property, "Anchors.akLeft" for a set element.
  std::string RowPath(int row) const;
  std::string RowName(int row) const;
  int RowDepth(int row) const;
  // The value as text; empty when the selected components disagree.
  std::string RowValue(int row) const;
  bool RowExpandable(int row) const;
  bool RowExpanded(int row) const;
  bool RowHasDialogButton(int row) const;
  // The value is picked from a list (RowValues).
  bool RowHasValueList(int row) const;
  std::vector<std::string> RowValues(int row) const;
  // The value cannot be typed (an object, a set as a whole, a list).
  bool RowReadOnly(int row) const;
  // The row of a path (case-insensitive), or -1.
  int FindRow(std::string_view path) const;
  void SetExpanded(std::string_view path, bool expanded);

  // The row that carries the value editor, or -1.
  int SelectedRow() const { return selected_; }
  void SetSelectedRow(int row);
  // The first row in view.
  int TopRow() const { return top_; }
  void SetTopRow(int row);

  // --- Editing ----------------------------------------------------------------
  // What typing text into the value of path and pressing Enter does: false,
  // with the reason in LastError, for bad input or an unknown path; the
  // property then keeps its value.
  bool SetValueText(std::string_view path, std::string_view text);
  // The "..." button of path: the property editor's dialog.
  void EditDialog(std::string_view path);
  // Applies the text typed into the field (or a colour's list) and not yet
  // entered, as Enter would; true when there was none or it was taken. A
  // command that saves or replaces the design calls it first.
  bool ApplyPendingEdit();
  // The message of the last refused value; empty after a value was taken.
  const std::string& LastError() const { return lastError_; }

  // The user changed a property (once per change, whatever the number of
  // components selected).
  TNotifyEvent OnModified;
  // A value was refused; LastError says why. Nothing touches the browser
  // after the handler, which may show a message.
  TNotifyEvent OnError;

  // The field and the list laid over the selected row's value, and the
  // vertical scroll bar; for tests and inspection.
  TPropertyBrowserEdit* InplaceEdit() const { return edit_; }
  TPropertyBrowserList* InplaceList() const { return combo_; }
  TScrollBar* ScrollBar() const { return scrollBar_; }

  // --- Geometry ---------------------------------------------------------------
  int RowHeight() const;
  // The x of the line between names and values.
  int Splitter() const { return splitter_; }
  void SetSplitter(int x);
  // The two tabs (0: Properties, 1: Events).
  TRect TabRect(int tab) const;
  // The area the rows are drawn in, inside the frame and left of the bar.
  TRect GridRect() const;
  // How many rows fit in the grid (at least 1).
  int VisibleRows() const;
  // A row's rectangle and its parts, in client coordinates (also for rows
  // out of view, which lie outside the grid).
  TRect RowRect(int row) const;
  TRect NameRect(int row) const;
  TRect ValueRect(int row) const;
  TRect ExpanderRect(int row) const;
  // The "..." or drop-down button at the right of the value (empty without one).
  TRect ButtonRect(int row) const;
  // The line at the bottom that shows LastError (empty while there is none).
  TRect MessageRect() const;
  // The row under a client point, or -1.
  int RowAt(TPoint p) const;

  // The inner controls are part of the browser, not children of a form file.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

  // --- Paint ------------------------------------------------------------------
  void Paint() override;

  // --- Input ------------------------------------------------------------------
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void DblClick() override;
  bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
  void KeyDown(TKey& key, TShiftState shift) override;
  // Typing on the grid itself goes to the selected row's field.
  void KeyPress(char32_t& key) override;
  void WMGetDlgCode(TMessage& message) override;
  void WMSetFocus(TMessage& message) override;
  void WMKillFocus(TMessage& message) override;
  void Resize() override;

 private:
  enum class TRowKind { Name, Property, SetElement };
  struct TRow {
    TRowKind Kind = TRowKind::Property;
    std::string Path;
    std::string Name;
    int Depth = 0;
    // One editor per selected component (for a set element: the set row's).
    std::vector<std::unique_ptr<TPropertyEditor>> Editors;
    int Parent = -1;  // a set element's set row
    int Element = -1;
    TPropertyAttributes Attributes;
  };
  using TEditors = std::vector<std::unique_ptr<TPropertyEditor>>;

  // --- Rows -------------------------------------------------------------------
  void BuildRows();
  void AddRows(std::vector<TEditors> perInstance, int depth, const std::string& prefix);
  const TPropertyEditor* FirstEditor(int row) const;
  TPropKind RowKind(int row) const;
  bool ValidRow(int row) const { return row >= 0 && row < RowCount(); }
  // Stops watching the components and forgets them.
  void ReleaseSelection();
  // Forgets the rows. While a dialog runs, their editors are kept until it
  // returns: the one running its Edit must outlive the call.
  void DropRows();

  // --- Editing ----------------------------------------------------------------
  // Sets a row's value from text; false with LastError on refusal.
  bool ApplyText(int row, std::string_view text);
  // A text form of every value of the selection, to tell whether a change
  // (a setter that clamps, a dialog that was cancelled) changed anything.
  std::string StateText() const;
  void Modified();
  // Keeps the message, shows it, and fires OnError last.
  void Refused(const std::string& message);
  // A double click on a row: cycles a Boolean, enumeration or set element
  // to its next value, opens the dialog, expands or collapses, or proposes
  // an event handler. False when it means nothing for the row.
  bool RowDblClick(int row);
  // A double click on an event without a handler proposes one: the
  // component's name and the event's without "On".
  void ProposeHandler(int row);
  void ToggleExpanded(int row);

  // --- Geometry and the value editors ---------------------------------------------
  void UpdateScrollBar();
  void ScrollIntoView(int row);
  // Puts the field or the list over the selected row's value (or hides them).
  void PlaceEditor();
  void MoveSelection(int row);
  // The keys the value editors hand over; true when taken.
  bool BrowserKey(TKey key, TShiftState shift);
  bool EditorFocused() const;

  TComponent* root_ = nullptr;
  std::vector<TComponent*> selection_;
  std::vector<TRow> rows_;
  std::set<std::string> expanded_;  // upper-case paths of the expanded rows
  std::string lastError_;
  std::string placedText_;                 // what the colour field showed when it was placed
  TPropertyBrowserEdit* edit_ = nullptr;   // owned through TComponent (the browser)
  TPropertyBrowserList* combo_ = nullptr;  // owned through TComponent (the browser)
  TScrollBar* scrollBar_ = nullptr;        // owned through TComponent (the browser)
  int selected_ = -1;
  int top_ = 0;
  int splitter_ = 0;
  bool events_ = false;
  TPoint lastDown_;  // where the last press was, for the double click that follows
  bool draggingSplitter_ = false;
  bool placing_ = false;                    // the editors are being filled: their changes are not the user's
  int dialogs_ = 0;                         // property dialogs running (Edit)
  std::vector<std::vector<TRow>> retired_;  // rows dropped while a dialog ran
};

}  // namespace zuvovez
