/*
 * Shows the published properties or events of the selected components as rows of name and value,
 * and lets a value be changed in place. A change of selection, tab or expansion rebuilds rows_
 * through BuildRows and AddRows; painting, hit tests and keys then address the rows by index. One
 * text field and one combo box serve all rows, and PlaceEditor lays the fitting one over the
 * selected row. Typed text goes through ApplyText, which compares StateText before and after to
 * decide whether to report a modification. A row index holds only until the next rebuild, so the
 * selection is found again by its path.
 */
#include "zuvovez/host/design/PropertyBrowser.h"

#include <algorithm>
#include <cstdlib>

#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/Messages.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/SysUtils.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/design/PropertyBrowserEdit.h"
#include "zuvovez/host/design/PropertyBrowserList.h"
#include "zuvovez/host/design/PropertyEditorRegistry.h"
#include "zuvovez/host/stdctrls/ScrollBar.h"
#include "zuvovez/host/stdctrls/StdDraw.h"

namespace zuvovez {

namespace {

constexpr int kTabHeight = 20;  // the strip of the two tabs
constexpr int kLift = 2;        // the selected tab stands this much higher
constexpr int kEdge = 2;        // the sunken frame around the rows
constexpr int kBarWidth = 16;
constexpr int kIndent = 12;   // per level of sub-properties
constexpr int kExpander = 9;  // the +/- box
constexpr int kMaxDepth = 8;  // sub-objects nested deeper are not expanded
constexpr int kMinColumn = 24;
constexpr unsigned kTextFlags = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
const char* const kTabs[] = {"Properties", "Events"};

using enum TPropertyAttribute;

// Folds the case of a path for expanded_, since FindRow ignores case too. Lookups, inserts and the
// prefix tests in ToggleExpanded must all use this form or they would miss each other.
std::string Key(std::string_view path) {
  return UpperCase(path);
}

// Kinds whose value can only be picked, so PlaceEditor gives them a list without a text field. A
// colour is left out because it may also be typed.
bool IsListPicked(TPropKind kind) {
  return kind == TPropKind::Boolean || kind == TPropKind::Enumeration || kind == TPropKind::Component;
}

// Two editors stand for the same property when name and type agree.
bool SameProperty(const TPropertyEditor& a, const TPropertyEditor& b) {
  // The name alone is not enough: ApplyText hands one text to every matched editor, so each must
  // read it as the same type.
  return SameText(a.GetName(), b.GetName()) && a.Prop().Kind == b.Prop().Kind &&
         SameText(a.Prop().TypeName, b.Prop().TypeName);
}

// The published values of obj as text, sub-objects included, for telling
// whether anything changed. Built-in editors only: a registered editor's
// GetValue may do more than read.
void AppendState(std::string& out, const TObject& obj, int depth) {
  const TClassInfo* cls = ClassInfoOf(&obj);
  // The selected component is depth 0, so sub-objects are followed down to depth 8. The limit also
  // ends the recursion when sub-objects refer back to each other.
  if (!cls || depth > kMaxDepth) return;
  for (const TPropInfo& p : cls->Properties()) {
    out += p.Name;
    out += '=';
    if (p.Kind == TPropKind::Class) {
      // A missing object leaves "Name=;" while an existing one with nothing published gives
      // "Name=();", so creating or dropping the object still counts as a change.
      if (const TObject* sub = p.GetObject ? p.GetObject(obj) : nullptr) {
        out += '(';
        AppendState(out, *sub, depth + 1);
        out += ')';
      }
    } else if (p.Kind == TPropKind::StringList) {
      // Each line ends in its own newline, so the lists "a", "b" and "ab" give different text.
      if (p.GetStrings)
        for (const std::string& line : p.GetStrings(obj)) out += line + '\n';
    } else if (p.Kind != TPropKind::Binary) {
      out += TPropertyEditor(const_cast<TObject&>(obj), p).GetValue();
    }
    out += ';';
  }
}

}  // namespace

// --- Construction ------------------------------------------------------------------------

TPropertyBrowser::TPropertyBrowser(TComponent* owner) : TCustomControl(owner) {
  // Paint fills the whole client area itself, hence csOpaque.
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Exclude(csSetCaption);
  SetControlStyle(style);
  SetBounds(0, 0, 240, 320);
  SetColor(clBtnFace);
  SetTabStop(true);
  splitter_ = Width() / 2;

  edit_ = new TPropertyBrowserEdit(this);
  edit_->SetTabStop(false);
  edit_->SetVisible(false);
  edit_->SetParent(this);
  // Both fields pass their keys to BrowserKey, as does the browser's own KeyDown, so moving
  // between rows works alike wherever the focus is.
  edit_->OnBrowserKey = [this](TKey key, TShiftState shift) { return BrowserKey(key, shift); };
  edit_->OnBrowserDblClick = [this] { return RowDblClick(selected_); };
  // Leaving the field for another control applies what was typed, as Enter does.
  edit_->OnExit = [this](TObject*) {
    // PlaceEditor moves the focus and hides fields, which can raise OnExit. Without the placing_
    // test, text would be applied in the middle of that change.
    if (!placing_) ApplyPendingEdit();
  };

  combo_ = new TPropertyBrowserList(this);
  combo_->SetTabStop(false);
  combo_->SetVisible(false);
  combo_->SetDropDownCount(12);
  combo_->SetParent(this);
  combo_->OnBrowserKey = [this](TKey key, TShiftState shift) { return BrowserKey(key, shift); };
  combo_->OnBrowserDblClick = [this] { return RowDblClick(selected_); };
  // A pick from the list applies at once; typing in a colour's field waits for Enter.
  combo_->OnSelect = [this](TObject*) {
    // While PlaceEditor fills the list, a selection event must not be written back to the
    // components as if the user had picked a value.
    if (placing_ || !ValidRow(selected_)) return;
    ApplyText(selected_, combo_->Text());
  };
  combo_->OnExit = [this](TObject*) {
    if (!placing_) ApplyPendingEdit();
  };

  scrollBar_ = new TScrollBar(this);
  scrollBar_->SetKind(sbVertical);
  scrollBar_->SetTabStop(false);
  scrollBar_->SetVisible(false);
  scrollBar_->SetParent(this);
  // This closes a loop with SetTopRow, which sets the bar's position. It ends because SetTopRow
  // leaves the bar alone once the position already agrees.
  scrollBar_->OnChange = [this](TObject*) { SetTopRow(scrollBar_->Position()); };
  UpdateScrollBar();
}

TPropertyBrowser::~TPropertyBrowser() {
  // ReleaseSelection skips root_, so its notification is removed separately. A component freed
  // later would otherwise notify a browser that no longer exists.
  ReleaseSelection();
  if (root_) root_->RemoveFreeNotification(this);
  rows_.clear();
}

// --- Setters -----------------------------------------------------------------------------

void TPropertyBrowser::SetRoot(TComponent* root) {
  if (root == root_) return;
  // A root that is also selected keeps its notification, because the selection still depends on
  // it.
  if (root_ && std::find(selection_.begin(), selection_.end(), root_) == selection_.end())
    root_->RemoveFreeNotification(this);
  root_ = root;
  if (root_) root_->FreeNotification(this);
  // The editors were handed the old root when the rows were built, so they have to be made again.
  Refresh();
}

void TPropertyBrowser::SetSelection(const std::vector<TComponent*>& selection) {
  // Typed text belongs to the old selection and must be applied while selected_ and the rows still
  // refer to it.
  ApplyPendingEdit();
  std::vector<TComponent*> chosen;
  // Drops nulls, components without class information and repeats, but keeps the order: a, null,
  // b, a becomes a, b. The order matters because the first component supplies the rows, the value
  // lists and the handler name.
  for (TComponent* c : selection)
    if (c && ClassInfoOf(c) && std::find(chosen.begin(), chosen.end(), c) == chosen.end())
      chosen.push_back(c);
  // An unchanged selection only has its rows rebuilt, which keeps the scroll position where it
  // still fits.
  if (chosen == selection_) return Refresh();
  const std::string selectedPath = ValidRow(selected_) ? rows_[selected_].Path : std::string();
  ReleaseSelection();
  selection_ = std::move(chosen);
  for (TComponent* c : selection_) c->FreeNotification(this);
  lastError_.clear();
  BuildRows();
  // The same property stays selected when the new selection has it.
  const int row = FindRow(selectedPath);
  // Falls back to the first row, or to -1 when the new selection has no rows at all.
  selected_ = row >= 0 ? row : (RowCount() > 0 ? 0 : -1);
  top_ = 0;
  UpdateScrollBar();
  ScrollIntoView(selected_);
  PlaceEditor();
  Invalidate();
}

void TPropertyBrowser::ReleaseSelection() {
  // The root is watched on its own account, selected or not, so its notification stays in place
  // here.
  for (TComponent* c : selection_)
    if (c != root_) c->RemoveFreeNotification(this);
  selection_.clear();
  DropRows();
  selected_ = -1;
}

void TPropertyBrowser::Refresh() {
  const std::string selectedPath = ValidRow(selected_) ? rows_[selected_].Path : std::string();
  BuildRows();
  const int row = FindRow(selectedPath);
  // If the property is gone the selection stays near its old place: with row 9 selected and six
  // rows left it becomes 5, and with no rows left -1.
  selected_ = row >= 0 ? row : std::min(selected_, RowCount() - 1);
  UpdateScrollBar();
  // Clamps the scroll position to the new row count. SetTopRow returns early when nothing moves,
  // so PlaceEditor still has to be called afterwards to show the fresh value.
  SetTopRow(top_);
  PlaceEditor();
  Invalidate();
}

void TPropertyBrowser::SetShowEvents(bool events) {
  if (events == events_) return;
  // Must come before events_ changes, while the selected row is still one of the tab being left.
  ApplyPendingEdit();
  events_ = events;
  lastError_.clear();
  BuildRows();
  selected_ = RowCount() > 0 ? 0 : -1;
  top_ = 0;
  UpdateScrollBar();
  PlaceEditor();
  Invalidate();
}

void TPropertyBrowser::SetSelectedRow(int row) {
  // A row out of range is ignored here, whereas MoveSelection would clamp it to the nearest row.
  if (!ValidRow(row)) return;
  MoveSelection(row);
}

void TPropertyBrowser::SetTopRow(int row) {
  // The last page stays full: 30 rows with 12 in view allow a top row from 0 to 18. With fewer
  // rows than fit, only 0 is left.
  row = std::clamp(row, 0, std::max(0, RowCount() - VisibleRows()));
  // If SetPosition comes back through OnChange, the nested call finds the position equal and does
  // the scrolling; the outer call then stops at the next test.
  if (scrollBar_->Position() != row) scrollBar_->SetPosition(row);
  if (row == top_) return;
  top_ = row;
  PlaceEditor();
  Invalidate();
}

void TPropertyBrowser::SetSplitter(int x) {
  const TRect grid = GridRect();
  // Leaves both columns at least kMinColumn wide: a grid from 2 to 238 allows 26 to 214. The inner
  // max keeps the upper bound from falling below the lower one in a narrow browser, which
  // std::clamp requires.
  x = std::clamp(x, grid.Left + kMinColumn, std::max(grid.Left + kMinColumn, grid.Right - kMinColumn));
  if (x == splitter_) return;
  splitter_ = x;
  PlaceEditor();
  Invalidate();
}

void TPropertyBrowser::SetExpanded(std::string_view path, bool expanded) {
  const int row = FindRow(path);
  // ToggleExpanded only flips the state, so it may be called only when the state really differs.
  if (row < 0 || !RowExpandable(row) || RowExpanded(row) == expanded) return;
  ToggleExpanded(row);
}

void TPropertyBrowser::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  if (operation != opRemove) return;
  auto it = std::find(selection_.begin(), selection_.end(), component);
  // The root may be selected as well. In that case Refresh is left out here, since the rows are
  // rebuilt below without the component.
  if (component == root_) {
    root_ = nullptr;
    // The editors looked references up in the root; they are made again without it.
    if (it == selection_.end()) Refresh();
  }
  if (it == selection_.end()) return;
  // The rows' editors may point into the component: they go before anything reads them.
  std::vector<TComponent*> rest = selection_;
  rest.erase(rest.begin() + (it - selection_.begin()));
  // With no rows and no selected row, the ApplyPendingEdit inside SetSelection finds nothing to
  // write into the component being removed.
  DropRows();
  selected_ = -1;
  selection_.erase(it);
  // rest now equals selection_, so this ends in Refresh, which rebuilds the rows for the remaining
  // components and leaves no row selected.
  SetSelection(rest);
}

void TPropertyBrowser::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  TCustomControl::GetChildren(
      [&](TComponent* c) {
        // The browser's own field, list and scroll bar are made by its constructor, so they are
        // not reported as children.
        if (c != edit_ && c != combo_ && c != scrollBar_) proc(c);
      },
      root);
}

// --- Rows --------------------------------------------------------------------------------

void TPropertyBrowser::DropRows() {
  // While a dialog is up, one of these editors is still executing Edit. Its rows are parked in
  // retired_ instead of destroyed, and TDialogScope frees them when the outermost dialog has
  // closed.
  if (dialogs_ > 0 && !rows_.empty()) retired_.push_back(std::move(rows_));
  rows_.clear();
}

void TPropertyBrowser::BuildRows() {
  DropRows();
  if (selection_.empty()) return;
  // The Name row has no editor behind it; RowValue and ApplyText go to the component directly. It
  // appears for a single component only, since several cannot share one name.
  if (!events_ && selection_.size() == 1) {
    TRow name;
    name.Kind = TRowKind::Name;
    name.Path = name.Name = "Name";
    rows_.push_back(std::move(name));
  }
  std::vector<TEditors> perInstance;
  for (TComponent* c : selection_) {
    TEditors editors;
    for (const TPropInfo& p : ClassInfoOf(c)->Properties()) {
      // Keeps just the events on the events tab and just the other kinds on the properties tab.
      if ((p.Kind == TPropKind::Event) != events_) continue;
      editors.push_back(GetPropertyEditor(*c, p));
      editors.back()->SetRoot(root_);
    }
    perInstance.push_back(std::move(editors));
  }
  // perInstance holds one list of editors for each selected component, in selection order. AddRows
  // relies on that order to make the first component the model for the rest.
  AddRows(std::move(perInstance), 0, "");
}

void TPropertyBrowser::AddRows(std::vector<TEditors> perInstance, int depth, const std::string& prefix) {
  if (perInstance.empty()) return;
  const bool several = perInstance.size() > 1;
  for (auto& first : perInstance[0]) {
    // BuildRows has already sorted the top level by tab; this drops the events that a sub-object's
    // editors bring along.
    if (!events_ && first->Prop().Kind == TPropKind::Event) continue;
    TRow row;
    row.Attributes = first->GetAttributes();
    if (several && !row.Attributes.Contains(paMultiSelect)) continue;
    // The same property of every other selected component, or none.
    std::vector<std::unique_ptr<TPropertyEditor>*> matches{&first};
    // Only the places of the editors are collected here. Nothing is moved until every component
    // has a match, so a property that some component lacks leaves all lists whole. The test for e
    // skips editors already given to an earlier row.
    for (std::size_t i = 1; i < perInstance.size(); ++i) {
      auto found = std::find_if(perInstance[i].begin(), perInstance[i].end(),
                                [&](const auto& e) { return e && SameProperty(*e, *first); });
      if (found == perInstance[i].end()) break;
      matches.push_back(&*found);
    }
    if (matches.size() != perInstance.size()) continue;
    row.Name = first->GetName();
    row.Path = prefix + row.Name;
    row.Depth = depth;
    // From here the row owns the editors and first is empty, so the property is read through
    // row.Editors below.
    for (auto* m : matches) row.Editors.push_back(std::move(*m));
    const bool expand =
        row.Attributes.Contains(paSubProperties) && depth < kMaxDepth && expanded_.count(Key(row.Path)) > 0;
    const TPropInfo& prop = row.Editors[0]->Prop();
    rows_.push_back(std::move(row));
    if (!expand) continue;
    // An index and not a reference, because the rows added below may make rows_ reallocate.
    const int at = RowCount() - 1;
    if (prop.Kind == TPropKind::Set) {
      // One row for each bit of the set's 64-bit value, hence the limit of 64. These rows own no
      // editors: Parent leads to the set's row and Element is the bit number, so the third name
      // stands for bit 2.
      for (std::size_t e = 0; prop.Enum && e < prop.Enum->Names.size() && e < 64; ++e) {
        TRow element;
        element.Kind = TRowKind::SetElement;
        element.Name = prop.Enum->Names[e];
        element.Path = rows_[at].Path + "." + element.Name;
        element.Depth = depth + 1;
        element.Parent = at;
        element.Element = static_cast<int>(e);
        element.Attributes = {paValueList, paMultiSelect};
        rows_.push_back(std::move(element));
      }
      continue;
    }
    std::vector<TEditors> subs;
    // Every component contributes the sub-editors of its own object, so the recursion matches them
    // against each other just as it did at the top level.
    for (const auto& editor : rows_[at].Editors) {
      subs.push_back(editor->GetProperties());
      for (auto& sub : subs.back()) {
        sub->SetRoot(root_);
        sub->FollowLifetimeOf(*editor);
      }
    }
    // The prefix builds the full path: below "Font", a property Size gets the path "Font.Size". It
    // is a string of its own, so it survives rows_ growing during the recursion.
    AddRows(std::move(subs), depth + 1, rows_[at].Path + ".");
  }
}

const TPropertyEditor* TPropertyBrowser::FirstEditor(int row) const {
  if (!ValidRow(row)) return nullptr;
  // A set element borrows the editors of its parent row. The Name row has none and answers null.
  const TRow& r = rows_[row].Kind == TRowKind::SetElement ? rows_[rows_[row].Parent] : rows_[row];
  return r.Editors.empty() ? nullptr : r.Editors[0].get();
}

TPropKind TPropertyBrowser::RowKind(int row) const {
  const TPropertyEditor* e = FirstEditor(row);
  if (!e || rows_[row].Kind == TRowKind::Name) return TPropKind::String;
  return rows_[row].Kind == TRowKind::SetElement ? TPropKind::Boolean : e->Prop().Kind;
}

std::string TPropertyBrowser::RowPath(int row) const {
  // Callers may pass selected_ while it is -1; the empty path they get back is then found by no
  // lookup.
  return ValidRow(row) ? rows_[row].Path : std::string();
}

std::string TPropertyBrowser::RowName(int row) const {
  return ValidRow(row) ? rows_[row].Name : std::string();
}

int TPropertyBrowser::RowDepth(int row) const {
  return ValidRow(row) ? rows_[row].Depth : 0;
}

std::string TPropertyBrowser::RowValue(int row) const {
  if (!ValidRow(row)) return {};
  const TRow& r = rows_[row];
  if (r.Kind == TRowKind::Name) return selection_.empty() ? std::string() : selection_[0]->Name();
  std::string value;
  const auto& editors = r.Kind == TRowKind::SetElement ? rows_[r.Parent].Editors : r.Editors;
  // Components that disagree give an empty text: "10" and "12" show as a blank value. The result
  // is therefore also empty when the shared value itself is empty.
  for (std::size_t i = 0; i < editors.size(); ++i) {
    std::string v;
    // Tests the element's own bit: with a set value of 5, element 2 gives 5 >> 2 = 1 and reads
    // "True", while element 1 gives 2, whose lowest bit is 0, and reads "False".
    if (r.Kind == TRowKind::SetElement)
      v = (static_cast<std::uint64_t>(editors[i]->GetOrdValue()) >> r.Element) & 1 ? "True" : "False";
    else
      v = editors[i]->GetValue();
    if (i == 0)
      value = std::move(v);
    else if (v != value)
      return {};
  }
  return value;
}

bool TPropertyBrowser::RowExpandable(int row) const {
  // Uses the same depth limit as AddRows, so no expander is shown on a row that would not open.
  return ValidRow(row) && rows_[row].Attributes.Contains(paSubProperties) && rows_[row].Depth < kMaxDepth;
}

bool TPropertyBrowser::RowExpanded(int row) const {
  return RowExpandable(row) && expanded_.count(Key(rows_[row].Path)) > 0;
}

bool TPropertyBrowser::RowHasDialogButton(int row) const {
  return ValidRow(row) && rows_[row].Attributes.Contains(paDialog);
}

bool TPropertyBrowser::RowHasValueList(int row) const {
  return ValidRow(row) && rows_[row].Attributes.Contains(paValueList);
}

std::vector<std::string> TPropertyBrowser::RowValues(int row) const {
  if (!RowHasValueList(row)) return {};
  if (rows_[row].Kind == TRowKind::SetElement) return {"False", "True"};
  std::vector<std::string> values = FirstEditor(row)->GetValues();
  // Sorted without regard to case. The order is also the one in which a double click steps through
  // the values.
  if (rows_[row].Attributes.Contains(paSortList))
    std::sort(values.begin(), values.end(),
              [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
  return values;
}

bool TPropertyBrowser::RowReadOnly(int row) const {
  if (!ValidRow(row)) return true;
  // An object is edited through its rows or its dialog, whatever its editor
  // says: "(TClassName)" is no value to type over.
  return rows_[row].Attributes.Contains(paReadOnly) ||
         (rows_[row].Kind == TRowKind::Property && rows_[row].Editors[0]->Prop().Kind == TPropKind::Class);
}

int TPropertyBrowser::FindRow(std::string_view path) const {
  // No row counts as a match for an empty path, so a selection that was empty before a rebuild is
  // not found by accident.
  if (path.empty()) return -1;
  for (int i = 0; i < RowCount(); ++i)
    if (SameText(rows_[i].Path, path)) return i;
  return -1;
}

void TPropertyBrowser::ToggleExpanded(int row) {
  if (!RowExpandable(row)) return;
  // Typed text is applied before the rebuild, which would throw it away with the field's contents.
  ApplyPendingEdit();
  const std::string key = Key(rows_[row].Path);
  // erase answers 0 when the key was absent, which means the row was collapsed and is now to be
  // opened.
  if (!expanded_.erase(key)) {
    expanded_.insert(key);
  } else {
    // Collapsing forgets what was expanded inside, and a selection inside moves up.
    const std::string inside = key + ".";
    // The set is ordered, so all keys with the prefix stand together from lower_bound on. The dot
    // in the prefix matters: collapsing "FONT" removes "FONT.STYLE" but leaves a key such as
    // "FONTS".
    for (auto it = expanded_.lower_bound(inside); it != expanded_.end() && it->starts_with(inside);)
      it = expanded_.erase(it);
    if (ValidRow(selected_) && Key(rows_[selected_].Path).starts_with(inside)) selected_ = row;
  }
  const std::string selectedPath = ValidRow(selected_) ? rows_[selected_].Path : std::string();
  BuildRows();
  selected_ = std::max(FindRow(selectedPath), std::min(row, RowCount() - 1));
  UpdateScrollBar();
  SetTopRow(top_);
  PlaceEditor();
  Invalidate();
}

// --- Editing -----------------------------------------------------------------------------

bool TPropertyBrowser::SetValueText(std::string_view path, std::string_view text) {
  const int row = FindRow(path);
  if (row < 0) {
    // An unknown path is reported in the same way as a refused value, through lastError_ and
    // OnError.
    Refused("There is no property " + std::string(path));
    return false;
  }
  return ApplyText(row, text);
}

bool TPropertyBrowser::ApplyText(int row, std::string_view text) {
  if (!ValidRow(row) || selection_.empty()) return false;
  TRow& r = rows_[row];
  // A set is let through even when its row is not typed in the grid, so SetValueText can still
  // hand over the whole set as text.
  if (r.Kind == TRowKind::Property && RowReadOnly(row) && r.Editors[0]->Prop().Kind != TPropKind::Set) {
    Refused("Property " + r.Path + " cannot be typed over");
    return false;
  }
  const std::string before = StateText();
  // Setting a value can run code that destroys the browser. The reference then turns false, and no
  // member may be touched after that.
  TComponentRef<TControl> self(this);
  try {
    switch (r.Kind) {
      case TRowKind::Name: {
        // A designed component is written, referred to and given handlers
        // by its name, so it cannot lose it here.
        const std::string name = Trim(text);
        if (name.empty()) throw EConvertError("A component needs a name");
        selection_[0]->SetName(name);
        break;
      }
      case TRowKind::SetElement: {
        const std::string t = Trim(text);
        if (!SameText(t, "True") && !SameText(t, "False"))
          throw EConvertError("'" + t + "' is not a valid Boolean value (False or True)");
        // The shift is done on 64 bits so that elements above 31 work too. For element 2 the bit
        // is 4: setting it turns 1 into 5, clearing it turns 5 back into 1.
        const std::uint64_t bit = std::uint64_t{1} << r.Element;
        // Each component's own mask is read and written, so the other elements keep their state
        // even where the components differ in them.
        for (auto& e : rows_[r.Parent].Editors) {
          const auto mask = static_cast<std::uint64_t>(e->GetOrdValue());
          e->SetOrdValue(static_cast<std::int64_t>(SameText(t, "True") ? mask | bit : mask & ~bit));
        }
        break;
      }
      case TRowKind::Property:
        // Every component takes the same text; one that refuses it stops the
        // rest, which only happens when the first already refused.
        for (auto& e : r.Editors) e->SetValue(text);
        break;
    }
  } catch (const Exception& e) {
    if (self) Refused(e.Message());
    return false;
  }
  // The value was taken, so the answer is true although the browser is gone.
  if (!self) return true;
  lastError_.clear();
  // Compares what was actually stored, so entering the value a property already has is not
  // reported as a modification.
  const bool changed = StateText() != before;
  // Reads the value back into the field, which shows it as the editor formats it and not as it was
  // typed.
  PlaceEditor();
  Invalidate();
  if (changed) Modified();
  return true;
}

void TPropertyBrowser::EditDialog(std::string_view path) {
  // The path may be a row's own, and the rows may be rebuilt while the dialog is up.
  const std::string rowPath(path);
  int row = FindRow(rowPath);
  if (!RowHasDialogButton(row) || rows_[row].Editors.empty()) return;
  // The dialog should open on the value that was typed, not on the one before it.
  ApplyPendingEdit();
  const std::string before = StateText();
  const std::vector<TComponent*> selectionBefore = selection_;
  TComponentRef<TControl> self(this);
  TPropertyEditor* editor = rows_[row].Editors[0].get();
  // Runs on every way out, exceptions included. Being declared after self, it is destroyed first
  // and can still ask whether the browser exists. The count lets a dialog opened from within
  // another leave the retired rows alone until the outer one ends.
  struct TDialogScope {
    TPropertyBrowser* Browser;
    const TComponentRef<TControl>& Self;
    ~TDialogScope() {
      if (Self && --Browser->dialogs_ == 0) Browser->retired_.clear();
    }
  } scope{this, self};
  ++dialogs_;
  // editor stays valid even if the rows are rebuilt during this call, because DropRows retires
  // them while dialogs_ is above zero.
  editor->Edit();
  if (!self) return;
  // A component destroyed or a selection changed while the dialog was up:
  // the rows are another selection's now. The dialog's change, if its
  // component is still there, is a modification all the same.
  if (selection_ != selectionBefore) {
    if (editor->InstanceAlive() && !selectionBefore.empty()) Modified();
    return;
  }
  // The index may be stale after the dialog, so the row is looked up again by its path.
  row = FindRow(rowPath);
  if (!ValidRow(row) || rows_[row].Editors.empty()) return Refresh();
  auto& editors = rows_[row].Editors;
  // A dialog edits the first component's value; the others take it, when
  // it is one that text can carry.
  if (!RowReadOnly(row)) {
    const std::string value = editors[0]->GetValue();
    for (std::size_t i = 1; i < editors.size(); ++i) {
      try {
        editors[i]->SetValue(value);
      } catch (const Exception&) {
        // A value one component took and another refuses stays with the first.
      }
      if (!self) return;
    }
  }
  // The dialog may have changed sub-properties shown in other rows.
  Refresh();
  // A dialog closed without changing anything leaves the text as it was, and no modification is
  // reported.
  if (StateText() != before) Modified();
}

std::string TPropertyBrowser::StateText() const {
  std::string out;
  // The text is only compared, never read back. It holds the name as well, so that renaming a
  // component counts as a change, and the handler names, which are asked of the component itself.
  for (const TComponent* c : selection_) {
    out += c->Name() + '{';
    AppendState(out, *c, 0);
    const TClassInfo* cls = ClassInfoOf(c);
    for (const TPropInfo& p : cls->Properties())
      if (p.Kind == TPropKind::Event) out += p.Name + '=' + c->EventHandlerName(p.Name) + ';';
    out += '}';
  }
  return out;
}

void TPropertyBrowser::Modified() {
  if (OnModified) OnModified(this);
}

void TPropertyBrowser::Refused(const std::string& message) {
  lastError_ = message;
  // The message line takes room from the rows; the field shows the value kept.
  UpdateScrollBar();
  // The message shrinks the grid, so the selected row may have dropped out of view. This has to
  // follow UpdateScrollBar and come before the field is placed.
  ScrollIntoView(selected_);
  PlaceEditor();
  Invalidate();
  if (OnError) OnError(this);
}

bool TPropertyBrowser::RowDblClick(int row) {
  // The first use that fits wins: step to the next value, open the dialog, expand the row, or
  // create a handler. The answer false leaves the double click to the field, which then selects a
  // word.
  if (!ValidRow(row)) return false;
  const TPropKind kind = RowKind(row);
  if (RowHasValueList(row) && (kind == TPropKind::Boolean || kind == TPropKind::Enumeration)) {
    const std::vector<std::string> values = RowValues(row);
    if (values.empty()) return false;
    const auto at = std::find(values.begin(), values.end(), RowValue(row));
    // Wraps around at the end: with three values, index 2 leads to (2 + 1) % 3 = 0. When the
    // components disagree the value is not found, and the first one is taken.
    const std::size_t next = at == values.end() ? 0 : (at - values.begin() + 1) % values.size();
    ApplyText(row, values[next]);
    return true;
  }
  if (RowHasDialogButton(row)) {
    EditDialog(rows_[row].Path);
    return true;
  }
  if (RowExpandable(row)) {
    ToggleExpanded(row);
    return true;
  }
  if (kind == TPropKind::Event && RowValue(row).empty()) {
    ProposeHandler(row);
    return true;
  }
  return false;
}

void TPropertyBrowser::ProposeHandler(int row) {
  std::string event = rows_[row].Name;
  // For OnClick of Button1 the proposal is "Button1Click". An event called just "On" keeps its
  // name, since nothing would be left of it.
  if (event.size() > 2 && SameText(event.substr(0, 2), "On")) event.erase(0, 2);
  // Several components share one handler named after the first.
  const std::string owner = selection_.empty() ? std::string() : selection_[0]->Name();
  if (owner.empty()) return;
  ApplyText(row, owner + event);
}

bool TPropertyBrowser::ApplyPendingEdit() {
  // Answers true when there was nothing to apply as well as when the text was taken; only a
  // refusal gives false.
  if (!edit_ || !ValidRow(selected_)) return true;
  if (combo_->Visible() && combo_->Style() == csDropDown && combo_->Text() != placedText_) {
    // Remembered before applying, as the modified flag is cleared below: ApplyText can move the
    // focus, and the OnExit that follows must not apply the same text a second time.
    placedText_ = combo_->Text();
    return ApplyText(selected_, placedText_);
  }
  if (!edit_->Visible() || !edit_->Modified()) return true;
  edit_->SetModified(false);
  return ApplyText(selected_, edit_->Text());
}

// --- Geometry ----------------------------------------------------------------------------

int TPropertyBrowser::RowHeight() const {
  // A font height may be negative, hence the absolute value: -13 gives 20 pixels. Small fonts are
  // held at 16.
  return std::max(16, std::abs(Font()->Height()) + 7);
}

TRect TPropertyBrowser::TabRect(int tab) const {
  // A width of 240 gives two tabs of (240 - 4) / 2 = 118 pixels, from 2 to 120 and from 120 to
  // 238.
  const int w = std::max(0, (Width() - 2 * kLift) / 2);
  const int left = kLift + tab * w;
  return TRect(left, kLift, left + w, kTabHeight);
}

TRect TPropertyBrowser::MessageRect() const {
  if (lastError_.empty()) return TRect();
  const int h = RowHeight() + 4;
  // The line sits at the bottom but never reaches up into the tabs, however low the browser is.
  return TRect(0, std::max(kTabHeight, Height() - h), Width(), Height());
}

TRect TPropertyBrowser::GridRect() const {
  const TRect message = MessageRect();
  const int bottom = lastError_.empty() ? Height() : message.Top;
  // The scroll bar narrows the grid but does not change its height. UpdateScrollBar can therefore
  // decide from VisibleRows whether the bar is needed without the answer changing the question.
  const int bar = scrollBar_ && scrollBar_->Visible() ? kBarWidth : 0;
  return TRect(kEdge, kTabHeight + kEdge, std::max(kEdge, Width() - kEdge - bar),
               std::max(kTabHeight + kEdge, bottom - kEdge));
}

int TPropertyBrowser::VisibleRows() const {
  // Counts whole rows only: a grid 296 pixels high with rows of 20 shows 14. At least 1 is
  // answered, so paging and clamping work in a browser too low for a row.
  return std::max(1, GridRect().Height() / RowHeight());
}

TRect TPropertyBrowser::RowRect(int row) const {
  const TRect grid = GridRect();
  // Not limited to the grid: rows above top_ get a rectangle above it, and callers check the view
  // or clip.
  const int top = grid.Top + (row - top_) * RowHeight();
  return TRect(grid.Left, top, grid.Right, top + RowHeight());
}

TRect TPropertyBrowser::NameRect(int row) const {
  const TRect r = RowRect(row);
  return TRect(r.Left, r.Top, std::min(r.Right, splitter_), r.Bottom - 1);
}

TRect TPropertyBrowser::ValueRect(int row) const {
  const TRect r = RowRect(row);
  return TRect(std::min(r.Right, splitter_ + 1), r.Top, r.Right, r.Bottom - 1);
}

TRect TPropertyBrowser::ExpanderRect(int row) const {
  // The empty rectangle contains no point, so hit tests on a row without an expander simply fail.
  if (!RowExpandable(row)) return TRect();
  const TRect name = NameRect(row);
  const int left = name.Left + 2 + RowDepth(row) * kIndent;
  const int top = name.Top + (name.Height() - kExpander) / 2;
  return TRect(left, top, left + kExpander, top + kExpander);
}

TRect TPropertyBrowser::ButtonRect(int row) const {
  if (!RowHasDialogButton(row)) return TRect();
  const TRect value = ValueRect(row);
  // Slightly wider than high, but never wider than the value column.
  const int w = std::min(value.Width(), value.Height() + 2);
  return TRect(value.Right - w, value.Top, value.Right, value.Bottom);
}

int TPropertyBrowser::RowAt(TPoint p) const {
  const TRect grid = GridRect();
  if (!PtInRect(grid, p)) return -1;
  // The space below the last row belongs to no row and answers -1.
  const int row = top_ + (p.Y - grid.Top) / RowHeight();
  return ValidRow(row) ? row : -1;
}

void TPropertyBrowser::UpdateScrollBar() {
  if (!scrollBar_) return;
  const int visible = VisibleRows();
  const bool needed = RowCount() > visible;
  if (scrollBar_->Visible() != needed) scrollBar_->SetVisible(needed);
  const TRect grid = GridRect();
  scrollBar_->SetBounds(Width() - kEdge - kBarWidth, grid.Top, kBarWidth, grid.Height());
  // The range covers all rows and the page size takes off the rest: 30 rows with 12 in view give 0
  // to 29 and a page of 12, so a standard bar stops at 18, the same limit SetTopRow uses.
  scrollBar_->SetParams(std::min(top_, std::max(0, RowCount() - 1)), 0, std::max(0, RowCount() - 1));
  scrollBar_->SetPageSize(std::min(visible, std::max(1, RowCount())));
  // A page step keeps one row of the previous page in view.
  scrollBar_->SetLargeChange(std::max(1, visible - 1));
}

void TPropertyBrowser::ScrollIntoView(int row) {
  if (!ValidRow(row)) return;
  // Moves no further than needed: with ten rows in view from row 0, asking for row 15 makes row 6
  // the top one.
  if (row < top_) SetTopRow(row);
  if (row >= top_ + VisibleRows()) SetTopRow(row - VisibleRows() + 1);
}

bool TPropertyBrowser::EditorFocused() const {
  return (edit_ && edit_->Focused()) || (combo_ && combo_->Focused());
}

void TPropertyBrowser::PlaceEditor() {
  // Changing text, visibility and focus below can lead back here or to the OnExit handlers;
  // placing_ turns both away until the field is in place.
  if (!edit_ || !combo_ || placing_) return;
  placing_ = true;
  // Must be read before anything is hidden, because it decides whether the new field gets the
  // focus at the end.
  const bool hadFocus = Focused() || EditorFocused();
  const int row = selected_;
  const bool inView = ValidRow(row) && row >= top_ && row < top_ + VisibleRows();
  const bool typed = inView && !RowReadOnly(row);
  const bool listed = typed && RowHasValueList(row) &&
                      (rows_[row].Kind == TRowKind::SetElement || IsListPicked(RowKind(row)));
  // A colour is typed (a name, $00BBGGRR, #RRGGBB) or picked by name.
  const bool named = typed && RowHasValueList(row) && rows_[row].Kind == TRowKind::Property &&
                     RowKind(row) == TPropKind::Color;
  // The focus waits on the browser while the editors change places, so
  // that hiding one does not send it elsewhere on the form.
  if (hadFocus && EditorFocused() && CanFocus()) SetFocus();
  TRect value = inView ? ValueRect(row) : TRect();
  // The dialog button is painted by the browser itself, so the field must leave its area free.
  if (inView && RowHasDialogButton(row)) value.Right = ButtonRect(row).Left;
  if (listed || named) {
    edit_->SetVisible(false);
    const std::vector<std::string> values = RowValues(row);
    combo_->SetStyle(named ? csDropDown : csDropDownList);
    combo_->SetItems(values);
    const auto at = std::find(values.begin(), values.end(), RowValue(row));
    // An unset reference reads as empty text while its list begins with "(none)"; that entry is
    // then chosen. Otherwise a value not in the list leaves nothing picked.
    const bool none = RowValue(row).empty() && !values.empty() && values[0] == "(none)";
    combo_->SetItemIndex(at != values.end() ? static_cast<int>(at - values.begin()) : none ? 0 : -1);
    if (named) {
      // Sets the text directly because a typed colour need not be one of the listed names.
      combo_->SetText(RowValue(row));
      combo_->Editor().SelectAll();
    }
    // ApplyPendingEdit compares against this text, so it is taken only after the combo box has
    // been filled.
    placedText_ = combo_->Text();
    combo_->SetBounds(value.Left, value.Top, value.Width(), value.Height());
    combo_->SetVisible(true);
    if (hadFocus && combo_->CanFocus()) combo_->SetFocus();
  } else if (typed) {
    combo_->SetVisible(false);
    edit_->SetText(RowValue(row));
    // Filling the field must not count as typing, or leaving the row would write the value back.
    edit_->SetModified(false);
    edit_->SetBounds(value.Left, value.Top, value.Width(), value.Height());
    edit_->SetVisible(true);
    edit_->SelectAll();
    if (hadFocus && edit_->CanFocus()) edit_->SetFocus();
  } else {
    edit_->SetVisible(false);
    combo_->SetVisible(false);
  }
  placing_ = false;
}

void TPropertyBrowser::MoveSelection(int row) {
  if (RowCount() == 0) return;
  row = std::clamp(row, 0, RowCount() - 1);
  // Applied while selected_ still names the row the text was typed in.
  ApplyPendingEdit();
  if (!ValidRow(row)) return;  // applying may have changed the rows
  const bool changed = row != selected_;
  selected_ = row;
  ScrollIntoView(row);
  // When the same row is chosen again, the field keeps its text and caret.
  if (changed) PlaceEditor();
  Invalidate();
}

bool TPropertyBrowser::BrowserKey(TKey key, TShiftState shift) {
  // One row less than the view, so a row of the previous page stays in sight: 14 visible rows move
  // the selection by 13.
  const int page = std::max(1, VisibleRows() - 1);
  switch (key) {
    case VK_UP:
      MoveSelection(selected_ - 1);
      return true;
    case VK_DOWN:
      MoveSelection(selected_ + 1);
      return true;
    case VK_PRIOR:
      MoveSelection(selected_ - page);
      return true;
    case VK_NEXT:
      MoveSelection(selected_ + page);
      return true;
    case VK_RETURN:
      // Ctrl+Enter reaches the dialog even on rows where plain Enter applies the typed text.
      if (shift.Contains(ssCtrl) && RowHasDialogButton(selected_)) {
        EditDialog(RowPath(selected_));
        return true;
      }
      if (edit_->Visible() && ValidRow(selected_)) {
        // Cleared first, so that losing the focus while the text is applied does not apply it
        // again.
        edit_->SetModified(false);
        if (ApplyText(selected_, edit_->Text())) edit_->SelectAll();
        return true;
      }
      if (combo_->Visible() && combo_->Style() == csDropDown && ValidRow(selected_)) {
        placedText_ = combo_->Text();
        if (ApplyText(selected_, placedText_)) combo_->Editor().SelectAll();
        return true;
      }
      if (RowHasDialogButton(selected_)) {
        EditDialog(RowPath(selected_));
        return true;
      }
      // Reached when there is no text to apply and no dialog to open; a row that cannot expand is
      // left as it is.
      ToggleExpanded(selected_);
      return true;
    case VK_ESCAPE:
      lastError_.clear();
      UpdateScrollBar();
      // Loads the stored value again, which is what discards the typed text.
      PlaceEditor();
      Invalidate();
      return true;
    case VK_TAB: {
      const int next = selected_ + (shift.Contains(ssShift) ? -1 : 1);
      if (ValidRow(next)) {
        MoveSelection(next);
        return true;
      }
      // Past the first or last row the focus leaves the browser.
      ApplyPendingEdit();
      if (TForm* form = ParentForm()) {
        TWinControl* from = this;
        // The search for the next control starts from the one that really has the focus, which may
        // be a field inside the browser.
        if (edit_->Focused()) from = edit_;
        if (combo_->Focused()) from = combo_;
        form->SelectNext(from, !shift.Contains(ssShift), true);
      }
      return true;
    }
    default:
      return false;
  }
}

// --- Paint -------------------------------------------------------------------------------

void TPropertyBrowser::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(clBtnFace);
  canvas->FillRect(ClientRect());
  canvas->SetFont(Font());
  TPen* pen = canvas->Pen();

  // The tabs: the chosen one stands higher and opens into the grid below.
  for (int tab = 0; tab < 2; ++tab) {
    TRect r = TabRect(tab);
    const bool active = (tab == 1) == events_;
    if (active) r = TRect(r.Left - kLift, r.Top - kLift, r.Right + kLift, r.Bottom + 1);
    DrawTab(canvas, r, clBtnFace);
    DrawCaption(canvas, kTabs[tab], TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1),
                DT_CENTER | DT_VCENTER | DT_SINGLELINE, Enabled(), clBtnText);
  }

  const TRect grid = GridRect();
  // Spans the full width, so the sunken frame encloses the scroll bar as well as the rows.
  TRect frame(0, kTabHeight, Width(), grid.Bottom + kEdge);
  DrawSunkenEdge(canvas, frame);

  {
    TCanvasState keep(*canvas);
    const TPoint o = canvas->Origin();
    TRect clip;
    // The device clip is in device coordinates, so the origin is added. Intersecting with the clip
    // already set keeps the drawing inside what was to be painted anyway; keep restores it at the
    // end of the block.
    IntersectRect(clip, TRect(o.X + grid.Left, o.Y + grid.Top, o.X + grid.Right, o.Y + grid.Bottom),
                  canvas->DeviceClip());
    canvas->SetDeviceClip(clip);
    // Only the rows in view are drawn, however many there are.
    const int last = std::min(RowCount(), top_ + VisibleRows() + 1);
    for (int row = top_; row < last; ++row) {
      const TRect r = RowRect(row);
      const TRect name = NameRect(row);
      const TRect value = ValueRect(row);
      const bool selected = row == selected_;
      if (selected) {
        // The selected row turns grey when the focus is elsewhere; the focus in either field
        // counts as the browser's own.
        canvas->Brush()->SetColor(Focused() || EditorFocused() ? clHighlight : clBtnShadow);
        canvas->FillRect(name);
      }
      const int depthLeft = name.Left + 2 + RowDepth(row) * kIndent;
      if (RowExpandable(row)) {
        const TRect box = ExpanderRect(row);
        canvas->Brush()->SetColor(clWindow);
        canvas->FillRect(box);
        pen->SetColor(clBtnShadow);
        canvas->Brush()->SetColor(clBtnShadow);
        canvas->FrameRect(box);
        // The odd box size of 9 puts the strokes on a true centre, 4 pixels in. The horizontal
        // stroke is drawn for both states and the vertical one only for a collapsed row, giving +
        // or -.
        const int cx = box.Left + kExpander / 2, cy = box.Top + kExpander / 2;
        canvas->Brush()->SetColor(clWindowText);
        canvas->FillRect(TRect(box.Left + 2, cy, box.Right - 2, cy + 1));
        if (!RowExpanded(row)) canvas->FillRect(TRect(cx, box.Top + 2, cx + 1, box.Bottom - 2));
      }
      const TColor nameColor = selected ? clHighlightText : clBtnText;
      // Room for the expander is kept on every row, so names of one level line up whether or not
      // they can expand.
      DrawCaption(canvas, RowName(row),
                  TRect(depthLeft + kExpander + 3, name.Top, name.Right - 1, name.Bottom), kTextFlags,
                  Enabled(), nameColor);
      int textLeft = value.Left + 3;
      const std::string text = RowValue(row);
      if (RowKind(row) == TPropKind::Color && rows_[row].Kind == TRowKind::Property && !text.empty()) {
        // A swatch of the colour before its name.
        const int side = std::max(0, value.Height() - 6);
        const TRect swatch(textLeft, value.Top + 3, textLeft + side, value.Top + 3 + side);
        canvas->Brush()->SetColor(clWindowText);
        canvas->FrameRect(swatch);
        canvas->Brush()->SetColor(static_cast<TColor>(FirstEditor(row)->GetOrdValue()));
        canvas->FillRect(TRect(swatch.Left + 1, swatch.Top + 1, swatch.Right - 1, swatch.Bottom - 1));
        textLeft = swatch.Right + 4;
      }
      DrawCaption(canvas, text, TRect(textLeft, value.Top, value.Right - 1, value.Bottom), kTextFlags,
                  Enabled(), RowReadOnly(row) ? clBtnText : clHotLight);
      // The lines between rows and between the two columns.
      canvas->Brush()->SetColor(clBtnShadow);
      canvas->FillRect(TRect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
      canvas->FillRect(TRect(splitter_ - 1, r.Top, splitter_, r.Bottom));
      canvas->Brush()->SetColor(clBtnHighlight);
      canvas->FillRect(TRect(splitter_, r.Top, splitter_ + 1, r.Bottom - 1));
      // Drawn after the value so that it covers text running underneath it.
      if (selected && RowHasDialogButton(row)) {
        TRect button = ButtonRect(row);
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect(button);
        DrawRaisedEdge(canvas, button);
        DrawCaption(canvas, "...", button, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, Enabled(),
                    clBtnText);
      }
    }
    if (RowCount() == 0) {
      const TRect empty(grid.Left, grid.Top + 4, grid.Right, grid.Top + 4 + RowHeight());
      DrawCaption(canvas, selection_.empty() ? "(nothing selected)" : "(no shared properties)", empty,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, false, clBtnText);
    }
  }

  if (!lastError_.empty()) {
    const TRect m = MessageRect();
    TRect box(m.Left, m.Top + 2, m.Right, m.Bottom);
    canvas->Brush()->SetColor(clWindowFrame);
    canvas->FrameRect(box);
    canvas->Brush()->SetColor(clInfoBk);
    canvas->FillRect(TRect(box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1));
    DrawCaption(canvas, lastError_, TRect(box.Left + 4, box.Top + 1, box.Right - 4, box.Bottom - 1),
                kTextFlags, true, clInfoText);
  }
  // Without a selected row there is no highlight to show the focus, so the whole grid is outlined.
  if (Focused() && !ValidRow(selected_)) DrawFocusRect(canvas, grid);
}

// --- Input -------------------------------------------------------------------------------

void TPropertyBrowser::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  // The second press of a double click is left to DblClick, which has no position of its own and
  // uses lastDown_.
  if (button == mbLeft && !shift.Contains(ssDouble)) {
    lastDown_ = {x, y};
    for (int tab = 0; tab < 2; ++tab)
      if (PtInRect(TabRect(tab), {x, y})) {
        SetShowEvents(tab == 1);
        if (!self) return;
      }
    const int row = RowAt({x, y});
    // Tested before the rows, so within 2 pixels of the dividing line a press drags it instead of
    // selecting.
    if (PtInRect(GridRect(), {x, y}) && std::abs(x - splitter_) <= 2) {
      draggingSplitter_ = true;
      SetMouseCapture(true);
    } else if (row >= 0) {
      // Taking the focus first lets PlaceEditor, called through MoveSelection, see that the
      // browser has it and pass it on to the field.
      if (!Focused() && !EditorFocused() && CanFocus()) SetFocus();
      if (!self) return;
      // Both hits are tested before MoveSelection, which may scroll the rows away from under the
      // mouse.
      const bool onExpander = PtInRect(ExpanderRect(row), {x, y});
      const bool onButton = PtInRect(ButtonRect(row), {x, y});
      MoveSelection(row);
      if (!self) return;
      if (onExpander) {
        ToggleExpanded(row);
      } else if (onButton && ValidRow(row)) {
        EditDialog(RowPath(row));
      } else if (edit_->Visible() && edit_->CanFocus()) {
        edit_->SetFocus();
      } else if (combo_->Visible() && combo_->CanFocus()) {
        combo_->SetFocus();
      }
      if (!self) return;
    } else if (CanFocus() && !Focused() && !EditorFocused()) {
      SetFocus();
      if (!self) return;
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TPropertyBrowser::MouseMove(TShiftState shift, int x, int y) {
  if (draggingSplitter_) SetSplitter(x);
  TCustomControl::MouseMove(shift, x, y);
}

void TPropertyBrowser::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && draggingSplitter_) {
    draggingSplitter_ = false;
    SetMouseCapture(false);
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

void TPropertyBrowser::DblClick() {
  const int row = RowAt(lastDown_);
  // A double click on the expander is two clicks on it, each of which toggles.
  if (row >= 0 && row == selected_ && !PtInRect(ExpanderRect(row), lastDown_) &&
      !PtInRect(ButtonRect(row), lastDown_))
    RowDblClick(row);
  else
    TCustomControl::DblClick();
}

bool TPropertyBrowser::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  TComponentRef<TControl> self(this);
  if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
  // A browser destroyed by the inherited handler must not be touched, so the wheel simply counts
  // as handled.
  if (!self || wheelDelta == 0) return true;
  // Three rows a notch, as lists scroll.
  SetTopRow(top_ + (wheelDelta > 0 ? -3 : 3));
  return true;
}

void TPropertyBrowser::KeyDown(TKey& key, TShiftState shift) {
  TComponentRef<TControl> self(this);
  TCustomControl::KeyDown(key, shift);
  // The inherited call comes first so that a key handler can take the key by setting it to 0.
  if (!self || key == 0) return;
  switch (key) {
    // Home and End, like the expanding keys, are handled here and not in BrowserKey, so within a
    // field they still move the caret.
    case VK_HOME:
      MoveSelection(0);
      break;
    case VK_END:
      MoveSelection(RowCount() - 1);
      break;
    case VK_RIGHT:
    case VK_ADD:
      SetExpanded(RowPath(selected_), true);
      break;
    case VK_LEFT:
    case VK_SUBTRACT:
      SetExpanded(RowPath(selected_), false);
      break;
    default:
      if (BrowserKey(key, shift)) key = 0;
      break;
  }
}

void TPropertyBrowser::KeyPress(char32_t& key) {
  TComponentRef<TControl> self(this);
  TCustomControl::KeyPress(key);
  // Control characters and Delete are no text to start typing with.
  if (!self || key < 0x20 || key == 0x7F) return;
  TWinControl* field = edit_->Visible() ? static_cast<TWinControl*>(edit_) : nullptr;
  if (!field && combo_->Visible()) field = combo_;
  if (!field || !field->CanFocus()) return;
  field->SetFocus();
  if (!self) return;
  // PlaceEditor left the field's text selected, so the first character typed replaces the old
  // value.
  field->Perform(WM_CHAR, static_cast<std::intptr_t>(key));
  key = 0;
}

void TPropertyBrowser::WMGetDlgCode(TMessage& message) {
  message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTTAB;
}

void TPropertyBrowser::WMSetFocus(TMessage& message) {
  TCustomControl::WMSetFocus(message);
  // The colour of the selected row depends on the focus, so gaining or losing it calls for a
  // repaint.
  Invalidate();
}

void TPropertyBrowser::WMKillFocus(TMessage& message) {
  TCustomControl::WMKillFocus(message);
  Invalidate();
}

void TPropertyBrowser::Resize() {
  // The constructor sizes the browser before its parts exist.
  if (!scrollBar_) return TCustomControl::Resize();
  // The bar comes first because its visibility sets the grid's width, to which the splitter is
  // then held. A taller browser may also need an earlier top row. PlaceEditor follows in any case,
  // since the calls before it skip it when nothing moved.
  UpdateScrollBar();
  SetSplitter(splitter_);
  SetTopRow(top_);
  PlaceEditor();
  TCustomControl::Resize();
}

}  // namespace zuvovez
