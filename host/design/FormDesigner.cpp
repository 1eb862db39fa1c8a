/*
 * Turns a live form into a drawing board: the form's window events come in through IsDesignEvent,
 * become selections, drags and key commands, and end as changes to the real components. The form's
 * text is the measure of every recorded edit: RecordChange writes it out, compares it with
 * current_ and keeps the older text as an undo step, and undo, redo and loading read text back
 * into the same form object. Reading destroys and remakes the components, so snapshots remember
 * the selection by name. A mouse drag is a small state machine in drag_, with the starting bounds
 * in moved_ or a rectangle in band_. Code that changes what is marked calls DamageMarks before and
 * after, so that both the old and the new place are repainted.
 */
#include "zuvovez/host/design/FormDesigner.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "zuvovez/host/controls/Control.h"
#include "zuvovez/host/controls/Screen.h"
#include "zuvovez/host/controls/WinControl.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/SysUtils.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Brush.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/graphics/Color.h"
#include "zuvovez/host/graphics/Pen.h"
#include "zuvovez/host/graphics/Resources.h"
#include "zuvovez/host/platform/WindowSystem.h"
#include "zuvovez/host/stdctrls/Clipboard.h"
#include "zuvovez/host/stdctrls/PageControl.h"
#include "zuvovez/host/stdctrls/TabSheet.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"

namespace zuvovez {

namespace {

// MouseUp uses the same distance to tell a click from a rubber band, and a placed component of
// default size from one drawn to size.
constexpr int kDragThreshold = 3;  // pixels the pointer moves before a press becomes a drag
// The file name given to the reader for pasted text. UnwrapMessage recognises positions by this
// prefix, so both must use the same name.
constexpr const char* kClipboardFile = "clipboard";

// Division rounded down instead of towards zero, which keeps grid lines evenly spaced left of and
// above the origin. For -5 and 8, C++ gives quotient 0 and remainder -5; the signs differ, so the
// result is -1. The divisor must not be 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Coordinates read from a form file may lie anywhere in int: what the
// designer works out from them stays in that range instead of wrapping.
int ClampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// The corners may come in either order, since a band can be drawn up or to the left; the result
// has no negative width or height.
TRect Normalized(TPoint a, TPoint b) {
  return TRect(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y));
}

bool Contains(const std::vector<TComponent*>& list, const TComponent* c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

// The walk starts at the parent, so a control does not count as inside itself. Null gives false.
bool Inside(const TControl* c, const TComponent* ancestor) {
  for (const TControl* p = c ? c->Parent() : nullptr; p; p = p->Parent())
    if (p == ancestor) return true;
  return false;
}

bool AcceptsControls(const TControl* c) {
  return c && c->IsWindowed() && c->ControlStyle().Contains(csAcceptsControls);
}

// The parent a control put on a container gets: a page control holds only
// its pages, so anything else goes onto the page it shows.
TWinControl* ParentFor(TWinControl* container, const TControl* c) {
  auto* pages = dynamic_cast<TPageControl*>(container);
  // Without an active page there is nothing to redirect to, and a tab sheet belongs on the page
  // control itself; in both cases the container is returned as it came.
  if (!pages || !pages->ActivePage() || dynamic_cast<const TTabSheet*>(c)) return container;
  return pages->ActivePage();
}

// A control with csNoDesignVisible counts as not shown while designing, even if its Visible is
// true.
bool ShownInDesign(const TControl* c) {
  return c->Visible() && !(c->ControlStyle().Contains(csNoDesignVisible) && c->IsDesigning());
}

// The pieces of area that none of the holes covers.
std::vector<TRect> Subtract(const TRect& area, const std::vector<TRect>& holes) {
  // Each hole splits the pieces it meets into up to four: full-width strips above and below, then
  // the rests at the left and right. Area (0,0,10,10) with hole (2,2,4,4) leaves (0,0,10,2),
  // (0,4,10,10), (0,2,2,4) and (4,2,10,4). The pieces never overlap, so PaintGrid sets no dot
  // twice.
  std::vector<TRect> pieces{area};
  for (const TRect& h : holes) {
    std::vector<TRect> next;
    for (const TRect& p : pieces) {
      TRect x;
      if (!IntersectRect(x, p, h)) {
        next.push_back(p);
        continue;
      }
      if (p.Top < x.Top) next.emplace_back(p.Left, p.Top, p.Right, x.Top);
      if (x.Bottom < p.Bottom) next.emplace_back(p.Left, x.Bottom, p.Right, p.Bottom);
      if (p.Left < x.Left) next.emplace_back(p.Left, x.Top, x.Left, x.Bottom);
      if (x.Right < p.Right) next.emplace_back(x.Right, x.Top, p.Right, x.Bottom);
    }
    pieces.swap(next);
  }
  return pieces;
}

// Puts every published property of obj back to the value proto holds. The
// root's name, place, size and shown state are left alone: the text read
// next sets the first three, and the fourth belongs to the design window.
void ResetProperties(TComponent& holder, TObject& obj, const TObject& proto, const TClassInfo& cls,
                     const std::string& prefix, int depth) {
  // Bounds the recursion into sub-objects, so that objects which refer to each other cannot make
  // it endless.
  if (depth > 8) return;
  for (const TPropInfo& p : cls.Properties()) {
    // An empty prefix means the root's own properties. A sub-object's property that happens to be
    // called Name or Width is still reset.
    if (prefix.empty()) {
      static const char* const kKept[] = {"Name",   "Left",        "Top",          "Width",
                                          "Height", "ClientWidth", "ClientHeight", "Visible"};
      if (std::any_of(std::begin(kKept), std::end(kKept), [&](const char* k) { return SameText(p.Name, k); }))
        continue;
    }
    // The try stands inside the loop, so that a value refused by one setter does not keep the
    // remaining properties from being reset.
    try {
      switch (p.Kind) {
        case TPropKind::Integer:
        case TPropKind::Boolean:
        case TPropKind::Enumeration:
        case TPropKind::Set:
        case TPropKind::Color:
          if (p.GetOrd && p.SetOrd) p.SetOrd(obj, p.GetOrd(proto));
          break;
        case TPropKind::Float:
          if (p.GetFloat && p.SetFloat) p.SetFloat(obj, p.GetFloat(proto));
          break;
        case TPropKind::String:
          if (p.GetString && p.SetString) p.SetString(obj, p.GetString(proto));
          break;
        case TPropKind::StringList:
          if (p.GetStrings && p.SetStrings) p.SetStrings(obj, p.GetStrings(proto));
          break;
        case TPropKind::Binary:
          if (p.GetBytes && p.SetBytes) p.SetBytes(obj, p.GetBytes(proto));
          break;
        case TPropKind::Class: {
          TObject* sub = p.GetObject ? p.GetObject(obj) : nullptr;
          TObject* protoSub = p.GetObject ? p.GetObject(proto) : nullptr;
          const TClassInfo* subCls = ClassInfoOf(sub);
          // The property table of one class is applied to both objects, so they must be of exactly
          // the same class. The sub-object itself stays; only its properties are set.
          if (sub && protoSub && subCls && subCls == ClassInfoOf(protoSub))
            ResetProperties(holder, *sub, *protoSub, *subCls, prefix + p.Name + ".", depth + 1);
          break;
        }
        case TPropKind::Component:
          // A reference is cleared and not copied: ReadIntoRoot has already destroyed the form's
          // components, and the text read next names the ones to refer to.
          if (p.SetObject) p.SetObject(obj, nullptr);
          break;
        case TPropKind::Event:
          if (p.ClearEvent) p.ClearEvent(obj);
          // Handler names are held by the outermost component under the dotted path, so the prefix
          // built up by the recursion is needed to find the right one.
          holder.SetEventHandlerName(prefix + p.Name, "");
          break;
      }
    } catch (const Exception&) {
      // A setter that refuses the new form's value leaves the old one; the
      // text read next sets whatever it stores.
    }
  }
}

// A reader message for text that was wrapped in a line before and lines
// after it: the position is moved back into the user's text (past its end
// for what the wrapping's end found missing).
std::string UnwrapMessage(const std::string& message, const std::string& text) {
  const std::string head = std::string(kClipboardFile) + ":";
  // Only messages that start with the file name, a line and a column are rewritten; anything else
  // is passed on unchanged.
  if (message.rfind(head, 0) != 0) return message;
  std::size_t i = head.size();
  std::size_t j = i;
  while (j < message.size() && std::isdigit(static_cast<unsigned char>(message[j]))) ++j;
  std::size_t k = j + 1;
  while (k < message.size() && std::isdigit(static_cast<unsigned char>(message[k]))) ++k;
  if (j == i || j >= message.size() || message[j] != ':' || k == j + 1) return message;
  int line = std::max(1, std::atoi(message.substr(i, j - i).c_str()) - 1);
  int col = std::atoi(message.substr(j + 1, k - j - 1).c_str());
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  if (line > lines) {
    line = lines;
    const std::size_t lastStart = text.rfind('\n');
    col = 1 + static_cast<int>(text.size() - (lastStart == std::string::npos ? 0 : lastStart + 1));
  }
  return head + std::to_string(line) + ":" + std::to_string(col) + message.substr(k);
}

// The first word of the text; line and col tell where it stands.
std::string FirstWord(const std::string& text, int& line, int& col) {
  line = 1;
  col = 1;
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
    ++i;
  }
  std::size_t j = i;
  while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
  return text.substr(i, j - i);
}

}  // namespace

// --- Construction -------------------------------------------------------------------

TFormDesigner::TFormDesigner(TComponent* owner) : TComponent(owner) {}

// Detach comes first, so that an owned form no longer points to this designer, nor notifies it,
// when it is destroyed.
TFormDesigner::~TFormDesigner() {
  Detach();
  ownRoot_.reset();
}

// Reached through the FreeNotification calls in Attach and SetSelection. It keeps selection_ and
// the form pointers from outliving the components they point to.
void TFormDesigner::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  auto it = std::find(selection_.begin(), selection_.end(), component);
  if (it != selection_.end()) selection_.erase(it);
  // Only the address is compared; the component is in the middle of its destruction and is not
  // used as a form any more.
  if (component == static_cast<TComponent*>(rootRaw_)) {
    // The form goes: forget it without touching it.
    rootRaw_ = nullptr;
    root_ = TComponentRef<TForm>();
    selection_.clear();
    undo_.clear();
    redo_.clear();
    moved_.clear();
    drag_ = TDrag::None;
    // The form is already being destroyed by someone else. The unique_ptr must give it up, or it
    // would delete the same object a second time.
    if (ownRoot_.get() == component) (void)ownRoot_.release();
  }
}

// --- The design ---------------------------------------------------------------------

void TFormDesigner::SetRoot(TForm* root) {
  if (root == Root()) return;
  Detach();
  // A form made by LoadFormText goes only after Detach has let go of it, and only if it is not the
  // very form being set. Forms from elsewhere are never deleted here.
  if (ownRoot_ && ownRoot_.get() != root) ownRoot_.reset();
  if (root) Attach(root);
}

// Takes over a form whose previous design, if there was one, is already detached. Errors are put
// into lastError_ and not thrown, so the form stays attached even if its text cannot be written or
// read again.
void TFormDesigner::Attach(TForm* root) {
  root_ = root;
  rootRaw_ = root;
  root->FreeNotification(this);
  root->SetDesigning(true);
  // Components made at run time may already run timers; made again from
  // the form's text in the designing state, none of them does.
  try {
    const std::string text = FormText();
    ReadIntoRoot(text, root->Name().empty() ? "form" : root->Name());
  } catch (const Exception& e) {
    lastError_ = e.Message();
  }
  // The form learns of its designer only now, after its components have been remade.
  root->SetDesigner(this);
  try {
    // The starting point for RecordChange: the first edit is found by comparing with this text.
    // The histories are emptied below because their texts would describe another form.
    current_ = FormText();
  } catch (const Exception& e) {
    current_.clear();
    lastError_ = e.Message();
  }
  undo_.clear();
  redo_.clear();
  selection_.clear();
  if (OnSelectionChanged) OnSelectionChanged(this);
}

void TFormDesigner::Detach() {
  TForm* root = Root();
  if (!root) return;
  // Must come before the fields are cleared, as it works out what to repaint from the form, the
  // selection and the drag.
  DamageMarks();
  // Another designer may have been set on the form since; that one is left in place.
  if (root->Designer() == this) root->SetDesigner(nullptr);
  root->RemoveFreeNotification(this);
  root_ = TComponentRef<TForm>();
  rootRaw_ = nullptr;
  const bool hadSelection = !selection_.empty();
  selection_.clear();
  undo_.clear();
  redo_.clear();
  moved_.clear();
  drag_ = TDrag::None;
  // Raised last, so that a handler which asks the designer finds no form and an empty selection.
  if (hadSelection && OnSelectionChanged) OnSelectionChanged(this);
}

// The text that undo, comparison and loading work with. It is empty without a form, and may throw
// whatever the writer throws.
std::string TFormDesigner::FormText() const {
  TForm* root = Root();
  if (!root) return {};
  std::string text = WriteComponentText(root);
  // The form is shown because it is being designed, so this line says nothing about the design.
  // Leaving it in would make the text depend on whether the window happens to be open.
  if (root->Visible()) {
    // The root's own lines come first, two spaces in, before any nested object.
    const std::string line = "\n  Visible = True\n";
    const std::size_t firstObject = text.find("\n  object ");
    const std::size_t at = text.find(line);
    // Only a match before the first nested object is the form's own. The erase starts one
    // character in, so the line break that ends the preceding line stays.
    if (at != std::string::npos && (firstObject == std::string::npos || at < firstObject))
      text.erase(at + 1, line.size() - 1);
  }
  return text;
}

// Replaces the whole content of the form while keeping the form object, so outside pointers to the
// form stay good and pointers to its components do not. It may throw with the old components
// already gone; LoadFormText then puts the old text back, while Attach and Restore note the
// message.
void TFormDesigner::ReadIntoRoot(const std::string& text, const std::string& fileName) {
  TForm* root = Root();
  if (!root) return;
  DamageMarks();
  moved_.clear();
  drag_ = TDrag::None;
  // Whoever shows the selection lets go of it before its components go.
  if (!selection_.empty()) {
    selection_.clear();
    if (OnSelectionChanged) OnSelectionChanged(this);
  }
  // The old components have to go before the text is read, or the form would hold both the old and
  // the new ones.
  root->DestroyComponents();
  if (const TClassInfo* cls = ClassInfoOf(root); cls && cls->CanCreate()) {
    // A fresh object of the same class supplies the default values. Without this step a property
    // the new text does not mention would keep its value from the previous design.
    std::unique_ptr<TComponent> proto(cls->Create(nullptr));
    ResetProperties(*root, *root, *proto, *cls, "", 0);
  }
  root->SetDesigning(true);
  TReaderOptions options;
  options.FileName = fileName;
  options.UnresolvedEvents = TUnresolvedEvents::KeepName;
  ReadRootComponentText(root, text, options);
  // Set once more because the first call was made while the form had no components; those the text
  // brought have joined since.
  root->SetDesigning(true);
  root->AddDamage(TRect(0, 0, root->Width(), root->Height()), true);
}

// Loads in two passes: a trial read into a throwaway holder, then the real one into the form. Bad
// text throws from the first pass, before anything is touched. A successful load starts a new
// history and cannot be undone.
void TFormDesigner::LoadFormText(const std::string& text, const std::string& fileName) {
  const std::string file = fileName.empty() ? "form" : fileName;
  TReaderOptions options;
  options.FileName = file;
  options.UnresolvedEvents = TUnresolvedEvents::KeepName;
  {
    // Read in full first, in the designing state so that no timer starts:
    // an error leaves the design as it was.
    TComponent holder(nullptr);
    holder.SetDesigning(true);
    // The holder owns what is read, so the trial components are freed at the end of this block,
    // also when an exception is thrown.
    TComponent* read = ReadComponentText(text, &holder, options);
    const TClassInfo* readCls = ClassInfoOf(read);
    const TClassInfo* rootCls = Root() ? ClassInfoOf(Root()) : FindClass("TForm");
    // The designed form's class must be the class in the text or a descendant of it, since the
    // text is about to set that class's properties on the form. With no form yet, TForm is the
    // measure.
    if (!dynamic_cast<TForm*>(read) || !readCls || !rootCls || !rootCls->InheritsFrom(readCls))
      throw EReadError(file + ":1:1: the form file holds a " + read->ClassName() + ", not a form (" +
                       (rootCls ? rootCls->Name() : std::string("TForm")) + ")");
  }
  if (!Root()) {
    // Made only after the trial read has passed, so that a failed first load does not leave an
    // empty form behind. The designer owns this form.
    ownRoot_ = std::make_unique<TForm>(nullptr);
    Attach(ownRoot_.get());
  }
  try {
    ReadIntoRoot(text, file);
  } catch (const Exception&) {
    // The text read once already; should a second reading fail all the
    // same, the old design comes back.
    const std::string old = current_;
    try {
      if (!old.empty()) ReadIntoRoot(old, file);
    } catch (const Exception&) {
    }
    // Rethrows the error of the new text; a failure while putting the old one back is swallowed
    // above and does not replace it.
    throw;
  }
  // Written out from the form and not taken from the argument: hand-written text may be laid out
  // differently, and RecordChange would take that for an edit.
  current_ = FormText();
  undo_.clear();
  redo_.clear();
  lastError_.clear();
}

// Goes through text like any other load, so the same form object is reused and the history starts
// anew.
void TFormDesigner::NewForm() {
  TForm blank(nullptr);
  blank.SetName("Form1");
  // The blank form takes over the position of the present one, so the window does not jump; its
  // size is that of a new form.
  if (TForm* root = Root()) blank.SetBounds(root->Left(), root->Top(), blank.Width(), blank.Height());
  LoadFormText(WriteComponentText(&blank), "Form1");
}

// For changes made to the components from outside, after they are made. If the form's text comes
// out the same, nothing is recorded.
void TFormDesigner::Modified() {
  DamageMarks();
  RecordChange(SelectedNames());
}

// --- Placing ------------------------------------------------------------------------

void TFormDesigner::SetPlacingClass(const TClassInfo* cls) {
  // Null ends placing. The early return keeps the event from being raised when nothing changes.
  if (cls == placing_) return;
  placing_ = cls;
  if (OnPlacingClassChanged) OnPlacingClassChanged(this);
}

// "TButton" gives "Button1", or "Button2" if that is taken. The T is dropped only if something is
// left after it. The form's own name is checked separately, as it must not be given to a component
// either.
std::string TFormDesigner::UniqueName(const std::string& className) const {
  std::string base = className;
  if (base.size() > 1 && (base[0] == 'T' || base[0] == 't')) base.erase(0, 1);
  if (base.empty()) base = "Component";
  TForm* root = Root();
  for (int n = 1;; ++n) {
    const std::string name = base + std::to_string(n);
    if (!root || (!root->FindComponent(name) && !SameText(root->Name(), name))) return name;
  }
}

// Creates a component at a place given in form coordinates and returns null if the class cannot be
// placed. With sized false the control keeps the size it was created with. The change is not
// recorded here; MouseUp does that once the new component is selected.
TComponent* TFormDesigner::Place(const TClassInfo* cls, TWinControl* parent, const TRect& formRect,
                                 bool sized) {
  TForm* root = Root();
  if (!root || !cls || !cls->IsComponentClass() || !cls->CanCreate()) return nullptr;
  // A form is not put onto a form, even though its class is a component class that can be created.
  if (const TClassInfo* form = FindClass("TForm"); form && cls->InheritsFrom(form)) return nullptr;
  TComponent* c = nullptr;
  try {
    c = cls->Create(root);
    c->SetName(UniqueName(cls->Name()));
  } catch (const Exception& e) {
    lastError_ = e.Message();
    // If Create itself threw, c is still null and the delete does nothing; if only the naming
    // failed, it frees the new component.
    delete c;
    return nullptr;
  }
  if (auto* control = dynamic_cast<TControl*>(c)) {
    TWinControl* container = parent ? parent : root;
    parent = ParentFor(container, control);
    // Bounds are relative to the parent, so its origin is subtracted from the form coordinates.
    // With the parent's origin at 60, a drop at 100 gives Left 40.
    const TPoint o = parent->FormOrigin();
    control->SetParent(parent);
    const int w = sized ? std::max(1, formRect.Width()) : control->Width();
    const int h = sized ? std::max(1, formRect.Height()) : control->Height();
    int left = ClampToInt(std::int64_t(formRect.Left) - o.X);
    int top = ClampToInt(std::int64_t(formRect.Top) - o.Y);
    // Put on a page control's tab row, it goes onto the page, not above it.
    if (parent != container) {
      left = std::max(left, 0);
      top = std::max(top, 0);
    }
    control->SetBounds(left, top, w, h);
  } else {
    const TPoint o = root->FormOrigin();
    // An icon has no parent; its place is kept relative to the form's origin, which FormRectOf
    // adds again.
    c->SetDesignInfo(TPoint(formRect.Left - o.X, formRect.Top - o.Y));
  }
  return c;
}

// --- Selection ----------------------------------------------------------------------

std::vector<std::string> TFormDesigner::SelectedNames() const {
  std::vector<std::string> names;
  for (TComponent* c : selection_) names.push_back(c->Name());
  return names;
}

// The other selection commands go through here. The marks are damaged twice because the old ones
// must vanish and the new ones appear.
void TFormDesigner::SetSelection(std::vector<TComponent*> list) {
  if (list == selection_) return;
  DamageMarks();
  selection_ = std::move(list);
  // Asks to be told when the component is freed, so that Notification can take it out of
  // selection_.
  for (TComponent* c : selection_) c->FreeNotification(this);
  DamageMarks();
  if (OnSelectionChanged) OnSelectionChanged(this);
}

// With addToSelection a component already selected is taken out again, so the call works as a
// toggle. Anything that is neither the form nor owned by it is ignored.
void TFormDesigner::Select(TComponent* c, bool addToSelection) {
  if (!c || (c != Root() && !IsDesignable(c))) return;
  if (!addToSelection) {
    SetSelection({c});
    return;
  }
  std::vector<TComponent*> list = selection_;
  auto it = std::find(list.begin(), list.end(), c);
  if (it != list.end()) {
    list.erase(it);
  } else {
    // The form itself is not selected together with its components.
    list.erase(std::remove(list.begin(), list.end(), static_cast<TComponent*>(Root())), list.end());
    // Choosing the form itself in the same way drops the components, which keeps the form out of
    // mixed selections from both sides.
    if (c == Root()) list.clear();
    list.push_back(c);
  }
  SetSelection(std::move(list));
}

void TFormDesigner::ClearSelection() {
  SetSelection({});
}

void TFormDesigner::SelectAll() {
  TForm* root = Root();
  if (!root) return;
  std::vector<TComponent*> list;
  for (int i = 0; i < root->ComponentCount(); ++i)
    if (IsShownComponent(root->Components(i))) list.push_back(root->Components(i));
  SetSelection(std::move(list));
}

// Ownership by the form decides, not the parent: parts that a component made and owns itself are
// left out, and so is the form.
bool TFormDesigner::IsDesignable(const TComponent* c) const {
  TForm* root = Root();
  return c && root && c->Owner() == root;
}

bool TFormDesigner::IsShownComponent(const TComponent* c) const {
  if (!IsDesignable(c)) return false;
  if (auto* control = dynamic_cast<const TControl*>(c)) return control->Parent() != nullptr;
  // A menu's items and the like stand inside their parent component.
  return !c->HasParent();
}

// A control that its own Visible hides. Its parent must be showing, or outlines would appear for
// things inside a hidden container; the form counts as showing in any case.
bool TFormDesigner::IsHiddenControl(const TControl* c) const {
  if (!IsDesignable(c) || c->Visible() || c->ControlStyle().Contains(csNoDesignVisible)) return false;
  const TWinControl* parent = c->Parent();
  return parent && (parent == Root() || parent->Showing());
}

bool TFormDesigner::IsIconComponent(const TComponent* c) const {
  return IsDesignable(c) && !c->HasParent();
}

// The selection without the form and without controls that lie inside another selected one. Moving
// a panel and its button both by 8 would otherwise shift the button by 16 on the form, as it
// already travels with the panel.
std::vector<TComponent*> TFormDesigner::TopSelection() const {
  std::vector<TComponent*> out;
  for (TComponent* c : selection_) {
    if (c == Root()) continue;
    auto* control = dynamic_cast<TControl*>(c);
    bool inner = false;
    for (TComponent* other : selection_)
      if (other != c && control && Inside(control, other)) inner = true;
    if (!inner) out.push_back(c);
  }
  return out;
}

// --- Editing ------------------------------------------------------------------------

void TFormDesigner::DeleteSelection() {
  std::vector<TComponent*> gone = TopSelection();
  if (gone.empty()) return;
  // The names are taken before the components go, so that undoing the deletion can select the same
  // ones again.
  const std::vector<std::string> before = SelectedNames();
  // Deleting one component may free others in the list. The references are asked again before each
  // use, so one that is gone is skipped.
  std::vector<TComponentRef<TComponent>> refs(gone.begin(), gone.end());
  // Whoever shows the selection lets go of the components before they are deleted.
  SetSelection({});
  for (auto& r : refs) {
    TComponent* c = r.Get();
    if (!c) continue;
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
      // Children the root owns go with their parent, as in the form file.
      std::vector<TComponentRef<TComponent>> kids;
      // Looks inside parts the form does not own as well, since a control it does own may stand
      // deeper down; only owned ones are collected.
      std::function<void(TWinControl*)> collect = [&](TWinControl* p) {
        for (int i = 0; i < p->ControlCount(); ++i) {
          TControl* k = p->Controls(i);
          if (IsDesignable(k)) kids.emplace_back(k);
          if (auto* kw = dynamic_cast<TWinControl*>(k)) collect(kw);
        }
      };
      collect(w);
      // A container was collected before its children, so going backwards deletes the innermost
      // controls first. A reference that has become empty yields null, which delete ignores.
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) delete it->Get();
    }
    delete r.Get();
  }
  RecordChange(before);
}

void TFormDesigner::CopySelection() {
  TForm* root = Root();
  std::vector<TComponent*> list = TopSelection();
  if (!root || list.empty()) return;
  try {
    Clipboard()->SetAsText(WriteComponentsText(root, list));
    // CutSelection reads an empty lastError_ as the sign of a successful copy, so an older message
    // must not remain.
    lastError_.clear();
  } catch (const Exception& e) {
    lastError_ = e.Message();
  }
}

void TFormDesigner::CutSelection() {
  if (TopSelection().empty()) return;
  CopySelection();
  // Deletes only what has reached the clipboard; after a failed copy the selection stays.
  if (lastError_.empty()) DeleteSelection();
}

// Looks at the first word only, which is enough to enable a command. PasteText may still refuse
// the text.
bool TFormDesigner::CanPaste() const {
  int line = 0;
  int col = 0;
  const std::string word = FirstWord(Clipboard()->AsText(), line, col);
  return Root() && (SameText(word, "object") || SameText(word, "inline") || SameText(word, "inherited"));
}

void TFormDesigner::PasteFromClipboard() {
  PasteText(Clipboard()->AsText());
}

// Works in stages: read into a scratch form, rename what clashes, look for a free spot, then hand
// the components over. The failures reported with false all come before the first change to the
// design and leave their reason in lastError_.
bool TFormDesigner::PasteText(const std::string& text) {
  TForm* root = Root();
  if (!root) {
    lastError_ = "no form is being designed";
    return false;
  }
  int line = 0;
  int col = 0;
  const std::string word = FirstWord(text, line, col);
  if (!SameText(word, "object") && !SameText(word, "inline") && !SameText(word, "inherited")) {
    lastError_ = std::string(kClipboardFile) + ":" + std::to_string(line) + ":" + std::to_string(col) +
                 ": 'object' expected";
    return false;
  }
  // The blocks are read into a form of their own, in the designing state,
  // before anything of the design changes.
  TComponent holder(nullptr);
  // Set before the scratch form is filled, for the same reason as in LoadFormText. On every return
  // the holder frees the scratch form with whatever it still owns.
  holder.SetDesigning(true);
  auto* scratch = new TForm(&holder);  // owned through TComponent (holder)
  try {
    TReaderOptions options;
    options.FileName = kClipboardFile;
    options.UnresolvedEvents = TUnresolvedEvents::KeepName;
    options.References = root;
    // The wrapping form has no name, so that it takes none the text may use.
    ReadRootComponentText(scratch, "object TForm\n" + text + "\nend\n", options);
  } catch (const Exception& e) {
    lastError_ = UnwrapMessage(e.Message(), text);
    return false;
  }
  std::vector<TComponent*> pasted;
  // Copied into a list of its own because the hand-over below takes components out of the scratch
  // form.
  for (int i = 0; i < scratch->ComponentCount(); ++i) pasted.push_back(scratch->Components(i));
  if (pasted.empty()) {
    lastError_ = "the clipboard holds no components";
    return false;
  }
  const std::vector<std::string> before = SelectedNames();
  // The target: the one selected control that accepts children, else the root.
  TWinControl* target = root;
  if (selection_.size() == 1)
    if (auto* w = dynamic_cast<TWinControl*>(selection_[0]); w && w != root && AcceptsControls(w)) target = w;
  // Names that clash get the next free number. The search for a base goes
  // on from where its last one stopped, so that pasting many components of
  // one base costs a look-up per name, not one per name taken.
  std::map<std::string, int> searched;
  for (TComponent* c : pasted) {
    if (c->Name().empty()) continue;
    if (!root->FindComponent(c->Name()) && !SameText(root->Name(), c->Name())) continue;
    // The name is split into a base and the number at its end: a clashing "Button1" is tried as
    // "Button2" and onwards, a clashing "Panel" as "Panel1".
    std::string base = c->Name();
    std::size_t digits = base.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(base[digits - 1]))) --digits;
    // A number too long to count on is kept as part of the name.
    if (base.size() - digits > 9) digits = base.size();
    int n = digits < base.size() ? std::atoi(base.substr(digits).c_str()) : 0;
    base.erase(digits);
    // Keyed in upper case so that spellings differing only in case share one count. A new entry
    // starts at 0.
    int& last = searched[UpperCase(base)];
    n = std::max(n, last);
    std::string name;
    do {
      // The scratch form is searched too, as pasted components further down the list may already
      // hold the name.
      name = base + std::to_string(++n);
    } while (root->FindComponent(name) || scratch->FindComponent(name) || SameText(root->Name(), name));
    last = n;
    c->SetName(name);
  }
  // The pasted top level: controls standing on the scratch form and icons.
  std::vector<TComponent*> top;
  for (TComponent* c : pasted) {
    auto* control = dynamic_cast<TControl*>(c);
    if (control ? control->Parent() == scratch : !c->HasParent()) top.push_back(c);
  }
  // A copy that would lie exactly on a component of its class moves on by
  // a grid step (at least 8 pixels), all pasted ones together.
  const int step = std::max(grid_, 8);
  // Where the form's components lie: class, parent and bounds of a control;
  // class and place (no parent, no size) of an icon.
  using TSpot = std::tuple<const TClassInfo*, const TComponent*, int, int, int, int>;
  std::set<TSpot> taken;
  for (int i = 0; i < root->ComponentCount(); ++i) {
    TComponent* o = root->Components(i);
    if (auto* oc = dynamic_cast<TControl*>(o)) {
      if (oc->Parent())
        taken.emplace(ClassInfoOf(o), oc->Parent(), oc->Left(), oc->Top(), oc->Width(), oc->Height());
    } else if (!o->HasParent()) {
      taken.emplace(ClassInfoOf(o), nullptr, o->DesignInfo().X, o->DesignInfo().Y, -1, -1);
    }
  }
  // Tells whether any pasted component would fall exactly on one of its own class when moved by
  // off. The parent compared is the one it will really get, which may be a page of the target.
  auto covers = [&](int off) {
    for (TComponent* c : top) {
      const TClassInfo* cls = ClassInfoOf(c);
      if (auto* cc = dynamic_cast<TControl*>(c)) {
        if (taken.count(TSpot(cls, ParentFor(target, cc), SaturatedEnd(cc->Left(), off),
                              SaturatedEnd(cc->Top(), off), cc->Width(), cc->Height())))
          return true;
      } else if (taken.count(TSpot(cls, nullptr, SaturatedEnd(c->DesignInfo().X, off),
                                   SaturatedEnd(c->DesignInfo().Y, off), -1, -1))) {
        return true;
      }
    }
    return false;
  };
  int off = 0;
  // Goes on step by step past earlier copies: with grid_ 4 the step is 8, and if offsets 0 and 8
  // are taken, 16 is used. The count ends the search even if no spot is free.
  for (int guard = 0; guard < 1000 && covers(off); ++guard) off += step;
  DamageMarks();
  for (TComponent* c : pasted) {
    // Ownership moves with these two calls, in this order; what stayed in the scratch form would
    // be freed with the holder. This is done for all pasted components, while the loop below gives
    // a new parent only to the top level, as inner controls keep theirs.
    scratch->RemoveComponent(c);
    root->InsertComponent(c);
  }
  for (TComponent* c : top) {
    if (auto* control = dynamic_cast<TControl*>(c)) {
      // Left and Top were relative to the scratch form and are now taken relative to the new
      // parent, so the parent is set before the bounds.
      control->SetParent(ParentFor(target, control));
      control->SetBounds(SaturatedEnd(control->Left(), off), SaturatedEnd(control->Top(), off),
                         control->Width(), control->Height());
    } else {
      c->SetDesignInfo(TPoint(SaturatedEnd(c->DesignInfo().X, off), SaturatedEnd(c->DesignInfo().Y, off)));
    }
  }
  root->SetDesigning(true);
  lastError_.clear();
  SetSelection(top);
  // Comes after the new selection is set, but passes the names from before the paste, which are
  // what Undo has to select.
  RecordChange(before);
  return true;
}

// --- Undo ---------------------------------------------------------------------------

TFormDesigner::TSnapshot TFormDesigner::TakeSnapshot() const {
  // Uses the text kept from the last recorded state, so nothing is written out here.
  return TSnapshot{current_, SelectedNames()};
}

// Called after an edit, with the names selected before it. Comparing whole texts means that
// callers need not know whether they changed anything: a drag that ends where it began leaves no
// undo step.
void TFormDesigner::RecordChange(const std::vector<std::string>& selectedBefore) {
  if (!Root()) return;
  std::string now;
  try {
    now = FormText();
  } catch (const Exception& e) {
    lastError_ = e.Message();
    // Without a text there is nothing to compare, so current_ and the histories stay as they were.
    return;
  }
  if (now == current_) return;
  undo_.push_back(TSnapshot{current_, selectedBefore});
  // At the limit the oldest step is dropped.
  if (undo_.size() > static_cast<std::size_t>(kUndoDepth)) undo_.erase(undo_.begin());
  // The undone states led on from the old text and no longer fit once a new edit is made.
  redo_.clear();
  current_ = std::move(now);
  if (OnModified) OnModified(this);
}

// Leaves the histories alone; Undo and Redo have already moved the snapshots between them.
void TFormDesigner::Restore(const TSnapshot& s) {
  TForm* root = Root();
  if (!root) return;
  try {
    ReadIntoRoot(s.Text, root->Name().empty() ? "form" : root->Name());
  } catch (const Exception& e) {
    lastError_ = e.Message();
  }
  current_ = s.Text;
  std::vector<TComponent*> list;
  // The components were made anew by the read, so they are looked up by name; a name no longer
  // found is skipped. The form's own name is tested first because it is not among its components.
  for (const std::string& name : s.Selected) {
    if (SameText(name, root->Name())) {
      list.push_back(root);
    } else if (TComponent* c = root->FindComponent(name)) {
      list.push_back(c);
    }
  }
  SetSelection(std::move(list));
  if (OnModified) OnModified(this);
}

void TFormDesigner::Undo() {
  if (undo_.empty() || !Root()) return;
  TSnapshot s = std::move(undo_.back());
  undo_.pop_back();
  // The present state must be saved before Restore overwrites current_ and the selection.
  redo_.push_back(TakeSnapshot());
  if (redo_.size() > static_cast<std::size_t>(kUndoDepth)) redo_.erase(redo_.begin());
  Restore(s);
}

void TFormDesigner::Redo() {
  if (redo_.empty() || !Root()) return;
  TSnapshot s = std::move(redo_.back());
  redo_.pop_back();
  // The mirror of Undo: the state being left goes back to undo_, under the same limit.
  undo_.push_back(TakeSnapshot());
  if (undo_.size() > static_cast<std::size_t>(kUndoDepth)) undo_.erase(undo_.begin());
  Restore(s);
}

// --- Grid ---------------------------------------------------------------------------

void TFormDesigner::SetGridSize(int pixels) {
  // A size of 1 turns snapping off, see Snap. PaintDesign draws dots only from 4 pixels up, so
  // finer grids work without being seen.
  pixels = std::clamp(pixels, 1, 64);
  if (pixels == grid_) return;
  grid_ = pixels;
  if (TForm* root = Root()) root->AddDamage(TRect(0, 0, root->Width(), root->Height()), true);
}

int TFormDesigner::Snap(int v) const {
  if (grid_ <= 1) return v;
  // Rounds to the nearest grid line, with halves going up. With a grid of 8, 11 gives 8, 12 gives
  // 16 and -5 gives -8; rounding towards zero would turn the last into 0. The sum is made in 64
  // bits so that it cannot overflow.
  return ClampToInt(FloorDiv(std::int64_t(v) + grid_ / 2, grid_) * grid_);
}

// --- Geometry -----------------------------------------------------------------------

TRect TFormDesigner::FormRectOf(const TComponent* c) const {
  TForm* root = Root();
  if (!root || !c) return TRect();
  if (c == root) return TRect(0, 0, root->Width(), root->Height());
  if (auto* control = dynamic_cast<const TControl*>(c)) {
    if (!control->Parent()) return TRect();
    TRect r = control->BoundsRect();
    const TPoint o = control->Parent()->FormOrigin();
    OffsetRect(r, o.X, o.Y);
    return r;
  }
  if (!IsIconComponent(c)) return TRect();
  const TPoint o = root->FormOrigin();
  return Bounds(c->DesignInfo().X + o.X, c->DesignInfo().Y + o.Y, kIconSize, kIconSize);
}

// Numbers run clockwise from the top left corner: even ones are corners, 1, 3, 5 and 7 the middles
// of the sides. PaintHandles, ApplyDrag and UpdateCursor rely on this order. For i = 3 the tables
// give column 2 and row 1, the middle of the right side.
TRect TFormDesigner::HandleRect(const TRect& r, int i) {
  // Right and Bottom lie just outside the rectangle, so the last handles are centred one pixel
  // further in.
  const int xs[3] = {r.Left, r.Left + r.Width() / 2, r.Right - 1};
  const int ys[3] = {r.Top, r.Top + r.Height() / 2, r.Bottom - 1};
  static const int kCol[8] = {0, 1, 2, 2, 2, 1, 0, 0};
  static const int kRow[8] = {0, 0, 0, 1, 2, 2, 2, 1};
  i = std::clamp(i, 0, 7);
  const int h = kHandleSize / 2;
  return Bounds(xs[kCol[i]] - h, ys[kRow[i]] - h, kHandleSize, kHandleSize);
}

// Returns the innermost component at the point, null for the bare form. Each round looks among the
// children of one control and goes down into the one that is hit.
TComponent* TFormDesigner::ComponentAt(TPoint p) const {
  TForm* root = Root();
  if (!root) return nullptr;
  // Icons lie over the controls; the last one made is on top.
  for (int i = root->ComponentCount() - 1; i >= 0; --i) {
    TComponent* c = root->Components(i);
    if (IsIconComponent(c) && PtInRect(FormRectOf(c), p)) return c;
  }
  TComponent* found = nullptr;
  const TWinControl* w = root;
  for (;;) {
    const TPoint o = w->FormOrigin();
    const TPoint q(p.X - o.X, p.Y - o.Y);
    // The point may be on a container's border, outside its client area. Then the container found
    // in the round before is the answer.
    if (!PtInRect(w->ClientRect(), q) && w != root) return found;
    const TControl* hit = nullptr;
    // The last child lies on top, so the search runs from the end.
    for (int i = w->ControlCount() - 1; i >= 0 && !hit; --i) {
      const TControl* c = w->Controls(i);
      if (ShownInDesign(c) && PtInRect(c->BoundsRect(), q)) hit = c;
    }
    // A hidden control is found by its outline where nothing shown lies.
    for (int i = w->ControlCount() - 1; i >= 0 && !hit; --i) {
      const TControl* c = w->Controls(i);
      if (IsHiddenControl(c) && PtInRect(c->BoundsRect(), q)) hit = c;
    }
    if (!hit) return found;
    // A part a component made for itself (a track bar's thumb) stands for
    // the component.
    if (!IsDesignable(hit)) return found;
    found = const_cast<TControl*>(hit);
    // The children of a hidden container are not shown, so the search ends at the container.
    if (!hit->IsWindowed() || !hit->Visible()) return found;
    w = static_cast<const TWinControl*>(hit);
  }
}

// Unlike ComponentAt this looks for a place to put something, so a container with children in it
// is wanted and the form is the fallback.
TWinControl* TFormDesigner::ContainerAt(TPoint p, const std::vector<TComponent*>& excluded) const {
  TForm* root = Root();
  if (!root) return nullptr;
  TWinControl* found = root;
  TWinControl* w = root;
  for (;;) {
    const TPoint o = w->FormOrigin();
    const TPoint q(p.X - o.X, p.Y - o.Y);
    TWinControl* next = nullptr;
    for (int i = w->ControlCount() - 1; i >= 0; --i) {
      TControl* c = w->Controls(i);
      if (!ShownInDesign(c) || !PtInRect(c->BoundsRect(), q)) continue;
      // A control that cannot be entered covers what lies beneath it, so the search stops there
      // and the container found so far is used.
      if (Contains(excluded, c) || !c->IsWindowed() || !IsDesignable(c)) {
        if (Contains(excluded, c)) continue;  // what lies beneath a moved control counts
        break;
      }
      next = static_cast<TWinControl*>(c);
      break;
    }
    if (!next) return found;
    const TPoint no = next->FormOrigin();
    if (!PtInRect(next->ClientRect(), TPoint(p.X - no.X, p.Y - no.Y))) return found;
    // A control that takes no children is still searched, as one further in may take them; it just
    // does not become the result.
    if (AcceptsControls(next)) found = next;
    w = next;
  }
}

// --- Paint --------------------------------------------------------------------------

void TFormDesigner::DamageRect(const TRect& r) {
  TForm* root = Root();
  if (!root || IsRectEmpty(r)) return;
  TRect d = r;
  // Handles stick out over the edge of the component, so the area is widened to cover them.
  InflateRect(d, kHandleSize, kHandleSize);
  root->AddDamage(d, true);
}

// Covers what PaintDesign draws on top of the form at this moment. It reads the current fields, so
// a caller about to change them has to call it first.
void TFormDesigner::DamageMarks() {
  if (!Root()) return;
  for (TComponent* c : selection_)
    if (c != Root()) DamageRect(FormRectOf(c));
  for (const TMoved& m : moved_)
    if (m.Comp.Get()) DamageRect(FormRectOf(m.Comp.Get()));
  if (drag_ == TDrag::Band || drag_ == TDrag::Place) DamageRect(band_);
  if (TWinControl* target = dropTarget_.Get()) DamageRect(FormRectOf(target));
}

void TFormDesigner::PaintDesign(TForm& form, TCanvas& canvas, const TRect& clip) {
  TForm* root = Root();
  if (&form != root) return;
  // The grid comes first and the marks last, so that handles and band are not covered by icons or
  // outlines.
  if (grid_ >= 4) PaintGrid(canvas, clip, root);
  for (int i = 0; i < root->ComponentCount(); ++i) {
    TComponent* c = root->Components(i);
    TRect x;
    if (IsIconComponent(c) && IntersectRect(x, FormRectOf(c), clip)) PaintIcon(canvas, c);
  }
  // Hidden controls show as grey dotted outlines, so that they can still
  // be found, selected and shown again.
  canvas.Pen()->SetColor(clGray);
  canvas.Pen()->SetStyle(psDot);
  canvas.Pen()->SetWidth(1);
  canvas.Brush()->SetStyle(bsClear);
  for (int i = 0; i < root->ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(root->Components(i));
    TRect x;
    if (c && IsHiddenControl(c) && IntersectRect(x, FormRectOf(c), clip)) canvas.Rectangle(FormRectOf(c));
  }
  // Pen and brush are put back to solid, as the painting that follows uses the same canvas.
  canvas.Pen()->SetStyle(psSolid);
  canvas.Brush()->SetStyle(bsSolid);
  PaintHandles(canvas);
  if (TWinControl* target = drag_ == TDrag::Move ? dropTarget_.Get() : nullptr) {
    // The container a drop would move the controls into.
    TRect r = FormRectOf(target);
    canvas.Brush()->SetColor(clHighlight);
    canvas.FrameRect(r);
    // The second frame, one pixel further in, makes the border two pixels thick.
    InflateRect(r, -1, -1);
    canvas.FrameRect(r);
  }
  if ((drag_ == TDrag::Band || drag_ == TDrag::Place) && !IsRectEmpty(band_)) {
    canvas.Pen()->SetColor(clBlack);
    canvas.Pen()->SetStyle(psDot);
    canvas.Pen()->SetWidth(1);
    canvas.Brush()->SetStyle(bsClear);
    canvas.Rectangle(band_);
    canvas.Pen()->SetStyle(psSolid);
    canvas.Brush()->SetStyle(bsSolid);
  }
}

// Draws the dots of one container and then calls itself for the containers in it, each with its
// own origin, because a control snaps relative to its parent.
void TFormDesigner::PaintGrid(TCanvas& canvas, const TRect& clip, TWinControl* container) {
  const TPoint o = container->FormOrigin();
  TRect area = container->ClientRect();
  OffsetRect(area, o.X, o.Y);
  // An inner container may be cut off by those around it; its dots must not show outside the part
  // that is visible.
  if (container != Root() && !IntersectRect(area, area, container->VisibleFormRect())) return;
  if (!IntersectRect(area, area, clip)) return;
  // Dots only where the container's own background shows.
  std::vector<TRect> holes;
  for (int i = 0; i < container->ControlCount(); ++i) {
    TControl* c = container->Controls(i);
    if (ShownInDesign(c)) holes.push_back(FormRectOf(c));
  }
  const TColor bg = ColorToRGB(container->Color());
  // A weighted brightness from 0 to 255, with green counting most. Pure blue comes to 25 and pure
  // red to 76, so both get silver dots; pure green comes to 153 and gets black ones.
  const int lum = (GetRValue(bg) * 3 + GetGValue(bg) * 6 + GetBValue(bg)) / 10;
  const TColor dot = lum < 96 ? clSilver : clBlack;
  for (const TRect& piece : Subtract(area, holes)) {
    // The first grid line at or right of the piece's left edge, counted from the container's
    // origin. With origin 0 and a grid of 8, Left 8 gives 8 and Left 9 gives 16.
    const int x0 = o.X + (FloorDiv(piece.Left - o.X - 1, grid_) + 1) * grid_;
    const int y0 = o.Y + (FloorDiv(piece.Top - o.Y - 1, grid_) + 1) * grid_;
    for (int y = y0; y < piece.Bottom; y += grid_)
      for (int x = x0; x < piece.Right; x += grid_) canvas.SetPixel(x, y, dot);
  }
  for (int i = 0; i < container->ControlCount(); ++i) {
    TControl* c = container->Controls(i);
    if (ShownInDesign(c) && IsDesignable(c) && AcceptsControls(c))
      PaintGrid(canvas, clip, static_cast<TWinControl*>(c));
  }
}

// The cache owns the bitmaps, so callers must not free them. A class without a usable image is
// stored as null, which saves looking for it again at every repaint.
TBitmap* TFormDesigner::IconImage(const std::string& className) {
  auto it = icons_.find(className);
  if (it != icons_.end()) return it->second.get();
  std::unique_ptr<TBitmap> bmp;
  const std::string name = UpperCase(className);
  if (FindResource(name)) {
    bmp = std::make_unique<TBitmap>();
    try {
      bmp->LoadFromResourceName(name);
    } catch (const Exception&) {
      bmp.reset();
    }
  }
  return icons_.emplace(className, std::move(bmp)).first->second.get();
}

void TFormDesigner::PaintIcon(TCanvas& canvas, TComponent* c) {
  const TRect r = FormRectOf(c);
  // A raised button face, as the palette shows the class.
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(clBtnFace);
  canvas.FillRect(r);
  canvas.Pen()->SetStyle(psSolid);
  canvas.Pen()->SetWidth(1);
  canvas.Pen()->SetColor(clBtnHighlight);
  // The light line runs from the bottom left up and along the top. The dark one goes on from where
  // the pen stopped, down the right side and back along the bottom.
  canvas.MoveTo(r.Left, r.Bottom - 1);
  canvas.LineTo(r.Left, r.Top);
  canvas.LineTo(r.Right - 1, r.Top);
  canvas.Pen()->SetColor(clBtnShadow);
  canvas.LineTo(r.Right - 1, r.Bottom - 1);
  canvas.LineTo(r.Left, r.Bottom - 1);
  if (TBitmap* image = IconImage(c->ClassName())) {
    canvas.Draw(r.Left + 2, r.Top + 2, image);
    return;
  }
  // A class without a palette image shows its first letters.
  std::string label = c->ClassName();
  // "TTimer" is shown as "Tim".
  if (label.size() > 1 && label[0] == 'T') label.erase(0, 1);
  label = label.substr(0, 3);
  canvas.Brush()->SetStyle(bsClear);
  canvas.Font()->SetColor(clBtnText);
  const TPoint ext = canvas.TextExtent(label);
  canvas.TextOut(r.Left + (r.Width() - ext.X) / 2, r.Top + (r.Height() - ext.Y) / 2, label);
  canvas.Brush()->SetStyle(bsSolid);
}

void TFormDesigner::PaintHandles(TCanvas& canvas) {
  TForm* root = Root();
  // The same test as in MouseDown and UpdateCursor, so that black handles appear exactly where
  // resizing is possible.
  const bool single = selection_.size() == 1 && dynamic_cast<TControl*>(selection_[0]);
  canvas.Brush()->SetStyle(bsSolid);
  for (TComponent* c : selection_) {
    if (c == root) continue;
    const TRect r = FormRectOf(c);
    if (IsRectEmpty(r)) continue;
    // One control: eight black handles that resize it; several, or an icon:
    // grey corners that only mark it. A white rim keeps them visible on
    // dark components.
    for (int i = 0; i < 8; ++i) {
      // Leaves out the middles of the sides; only the four corners are drawn.
      if (!single && i % 2 != 0) continue;
      TRect h = HandleRect(r, i);
      canvas.Brush()->SetColor(clWhite);
      canvas.FrameRect(h);
      InflateRect(h, -1, -1);
      canvas.Brush()->SetColor(single ? clBlack : clGray);
      canvas.FillRect(h);
    }
  }
}

// --- Hook ---------------------------------------------------------------------------

bool TFormDesigner::IsDesignEvent(TForm& form, const TWindowEvent& e) {
  if (&form != Root()) return false;
  // Handlers called during an edit may destroy the designer. The reference shows whether it still
  // exists before lastError_ is written.
  TComponentRef<TComponent> self(this);
  try {
    switch (e.kind) {
      case TWindowEvent::Kind::MouseDown:
        MouseDown(e);
        break;
      case TWindowEvent::Kind::MouseMove:
        MouseMove(e);
        break;
      case TWindowEvent::Kind::MouseUp:
        MouseUp(e);
        break;
      case TWindowEvent::Kind::KeyDown:
        KeyDown(e);
        break;
      default:
        break;
    }
  } catch (const Exception& ex) {
    // An edit that fails midway (a setter that throws) must not take the
    // event loop down: the message says what happened.
    if (self) lastError_ = ex.Message();
  }
  return true;
}

// --- Input --------------------------------------------------------------------------

void TFormDesigner::MouseDown(const TWindowEvent& e) {
  if (e.Button != mbLeft) return;
  // A press while a drag is still going on means that its release went
  // elsewhere (the pointer left the window, another window took the
  // input): the stale drag is undone, so that this click's release does
  // not finish it where the user clicked next.
  if (drag_ != TDrag::None) CancelDrag();
  TForm* root = Root();
  const TPoint p = e.Pos;
  pressAt_ = p;
  moved_.clear();
  band_ = TRect(p.X, p.Y, p.X, p.Y);
  const bool shift = e.Shift.Contains(ssShift);
  const bool ctrl = e.Shift.Contains(ssCtrl);
  if (placing_) {
    drag_ = TDrag::Place;
    // The container is fixed at the press, so a component drawn across a border still goes where
    // it was started.
    bandParent_ = ContainerAt(p);
    return;
  }
  // Handles are tested before components because they reach over the edge, where the point may
  // already belong to a neighbour.
  if (selection_.size() == 1 && selection_[0] != root && dynamic_cast<TControl*>(selection_[0])) {
    const TRect r = FormRectOf(selection_[0]);
    for (int i = 0; i < 8; ++i) {
      if (!PtInRect(HandleRect(r, i), p)) continue;
      auto* c = static_cast<TControl*>(selection_[0]);
      drag_ = TDrag::Resize;
      handle_ = i;
      // The bounds at the press are what ApplyDrag computes from and what CancelDrag puts back.
      moved_.push_back(TMoved{c, c->BoundsRect()});
      namesBefore_ = SelectedNames();
      return;
    }
  }
  TComponent* hit = ComponentAt(p);
  if (auto* pages = dynamic_cast<TPageControl*>(hit)) {
    // A tab turns the page at design time too: it is the way to the
    // controls on the other pages. The page shown is stored, so it is an edit.
    const TPoint o = pages->FormOrigin();
    TTabSheet* page = pages->PageAt(TPoint(p.X - o.X, p.Y - o.Y));
    // Turning the page is recorded as a step of its own, and the press then goes on as an ordinary
    // one on the page control.
    if (page && page != pages->ActivePage()) {
      const std::vector<std::string> before = SelectedNames();
      pages->SetActivePage(page);
      RecordChange(before);
    }
  }
  auto* hitWin = dynamic_cast<TWinControl*>(hit);
  // A press on a container normally drags it; Ctrl makes it start a band inside instead.
  if (!hit || (ctrl && hitWin && AcceptsControls(hitWin))) {
    drag_ = TDrag::Band;
    bandParent_ = hit ? hitWin : root;
    bandAdds_ = shift;
    return;
  }
  if (shift) {
    Select(hit, true);
    return;
  }
  // Pressing a component that is already selected keeps the whole selection, so that several can
  // be dragged together.
  if (!Contains(selection_, hit)) Select(hit);
  // The component under the pointer, which ApplyDrag aligns to the grid.
  primary_ = hit;
  drag_ = TDrag::Pending;
  namesBefore_ = SelectedNames();
  for (TComponent* c : TopSelection()) {
    if (auto* control = dynamic_cast<TControl*>(c))
      moved_.push_back(TMoved{c, control->BoundsRect()});
    else
      moved_.push_back(TMoved{c, Bounds(c->DesignInfo().X, c->DesignInfo().Y, kIconSize, kIconSize)});
  }
}

void TFormDesigner::MouseMove(const TWindowEvent& e) {
  if (drag_ == TDrag::None) {
    UpdateCursor(e.Pos);
    return;
  }
  DamageMarks();
  ApplyDrag(e.Pos);
  DamageMarks();
}

void TFormDesigner::ApplyDrag(TPoint p) {
  // The distance is measured from the press and applied to the bounds saved then, not to the last
  // position. Rounding to the grid therefore does not add up over many mouse moves.
  const int dx = p.X - pressAt_.X;
  const int dy = p.Y - pressAt_.Y;
  switch (drag_) {
    case TDrag::Pending:
      // The larger of the two distances counts: 2 across and 2 down still waits, 3 in one
      // direction starts the move. A click with a slight tremor thus moves nothing.
      if (std::max(std::abs(dx), std::abs(dy)) < kDragThreshold) return;
      drag_ = TDrag::Move;
      [[fallthrough]];
    case TDrag::Move: {
      if (moved_.empty()) return;
      // The component under the pointer lands on the grid; the others keep
      // their places relative to it.
      const TMoved* lead = &moved_.front();
      for (const TMoved& m : moved_)
        if (m.Comp.Get() == primary_.Get()) lead = &m;
      // The step is what brings the leading component onto the grid. With a grid of 8, Left 10 and
      // dx 5, Snap(15) is 16, so the step is 6, and a second component at 30 goes to 36.
      const int ddx = ClampToInt(std::int64_t(Snap(SaturatedEnd(lead->Bounds.Left, dx))) - lead->Bounds.Left);
      const int ddy = ClampToInt(std::int64_t(Snap(SaturatedEnd(lead->Bounds.Top, dy))) - lead->Bounds.Top);
      for (const TMoved& m : moved_) {
        TComponent* c = m.Comp.Get();
        if (!c) continue;
        if (auto* control = dynamic_cast<TControl*>(c)) {
          control->SetBounds(SaturatedEnd(m.Bounds.Left, ddx), SaturatedEnd(m.Bounds.Top, ddy),
                             m.Bounds.Width(), m.Bounds.Height());
        } else {
          c->SetDesignInfo(TPoint(SaturatedEnd(m.Bounds.Left, ddx), SaturatedEnd(m.Bounds.Top, ddy)));
        }
      }
      dropTarget_ = DropTarget(p);
      break;
    }
    case TDrag::Resize: {
      auto* c = moved_.empty() ? nullptr : dynamic_cast<TControl*>(moved_.front().Comp.Get());
      if (!c) return;
      const TRect& b = moved_.front().Bounds;
      int l = b.Left, t = b.Top, r = b.Right, bt = b.Bottom;
      // The handle numbers follow HandleRect. A corner moves two edges, a side's middle only one.
      const bool left = handle_ == 0 || handle_ == 6 || handle_ == 7;
      const bool right = handle_ >= 2 && handle_ <= 4;
      const bool top = handle_ <= 2;
      const bool bottom = handle_ >= 4 && handle_ <= 6;
      // The moving edge stops one pixel before the opposite one, which stays fixed, so the size
      // never drops below 1. With edges 10 and 50, a grid of 8 and the left one pulled to 70, l
      // becomes 49 and not 72.
      if (left) l = std::min(Snap(SaturatedEnd(b.Left, dx)), r - 1);
      if (right) r = std::max(Snap(SaturatedEnd(b.Right, dx)), SaturatedEnd(l, 1));
      if (top) t = std::min(Snap(SaturatedEnd(b.Top, dy)), bt - 1);
      if (bottom) bt = std::max(Snap(SaturatedEnd(b.Bottom, dy)), SaturatedEnd(t, 1));
      c->SetBounds(l, t, ClampToInt(std::int64_t(r) - l), ClampToInt(std::int64_t(bt) - t));
      break;
    }
    case TDrag::Band:
      band_ = Normalized(pressAt_, p);
      break;
    case TDrag::Place: {
      // Both corners on the grid of the container the component goes into.
      TWinControl* parent = bandParent_.Get();
      // If the container has gone in the meantime, the form's coordinate zero serves as origin.
      const TPoint o = parent ? parent->FormOrigin() : TPoint();
      const TPoint a(Snap(pressAt_.X - o.X) + o.X, Snap(pressAt_.Y - o.Y) + o.Y);
      const TPoint z(Snap(p.X - o.X) + o.X, Snap(p.Y - o.Y) + o.Y);
      band_ = Normalized(a, z);
      break;
    }
    case TDrag::None:
      break;
  }
}

void TFormDesigner::MouseUp(const TWindowEvent& e) {
  if (e.Button != mbLeft) return;
  const TDrag drag = drag_;
  if (drag == TDrag::None) return;
  DamageMarks();
  ApplyDrag(e.Pos);
  drag_ = TDrag::None;
  TForm* root = Root();
  switch (drag) {
    case TDrag::Move:
      FinishMove(e.Pos);
      break;
    case TDrag::Resize:
      RecordChange(namesBefore_);
      break;
    case TDrag::Band: {
      const TRect band = band_;
      band_ = TRect();
      // A band this small counts as a click: it selects the container it began on, or the form if
      // that is gone. With Shift held it leaves the selection alone.
      if (band.Width() < kDragThreshold && band.Height() < kDragThreshold) {
        if (!bandAdds_) Select(bandParent_.Get() ? static_cast<TComponent*>(bandParent_.Get()) : root);
        break;
      }
      std::vector<TComponent*> list;
      // An adding band starts from what is already selected, without the form, which is not mixed
      // with components.
      if (bandAdds_)
        for (TComponent* c : selection_)
          if (c != root) list.push_back(c);
      TWinControl* parent = bandParent_.Get();
      if (!parent) break;
      for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        TRect x;
        // Touching the band is enough; a control need not lie wholly inside it. Only direct
        // children of the container are considered.
        if (IsDesignable(c) && (ShownInDesign(c) || IsHiddenControl(c)) &&
            IntersectRect(x, FormRectOf(c), band) && !Contains(list, c))
          list.push_back(c);
      }
      // Icons have no parent and belong to the form, so only a band begun on the form collects
      // them.
      if (parent == root) {
        for (int i = 0; i < root->ComponentCount(); ++i) {
          TComponent* c = root->Components(i);
          TRect x;
          if (IsIconComponent(c) && IntersectRect(x, FormRectOf(c), band) && !Contains(list, c))
            list.push_back(c);
        }
      }
      SetSelection(std::move(list));
      break;
    }
    case TDrag::Place: {
      const std::vector<std::string> before = SelectedNames();
      // Measured by the pointer and not by band_, whose corners are snapped and may coincide after
      // a real drag or differ after a tiny one.
      const bool sized = std::abs(e.Pos.X - pressAt_.X) >= kDragThreshold ||
                         std::abs(e.Pos.Y - pressAt_.Y) >= kDragThreshold;
      TRect r = band_;
      band_ = TRect();
      if (sized && (r.Width() < 1 || r.Height() < 1)) {
        // A thin drag still makes a component one grid step wide.
        r.Right = std::max(r.Right, r.Left + grid_);
        r.Bottom = std::max(r.Bottom, r.Top + grid_);
      }
      TComponent* c = Place(placing_, bandParent_.Get(), r, sized);
      // Placing ends after one component, whether or not it could be made. It follows Place, which
      // still needs placing_.
      SetPlacingClass(nullptr);
      if (c) {
        // Selected before the change is recorded, while before holds the old selection for Undo.
        Select(c);
        RecordChange(before);
      }
      break;
    }
    case TDrag::Pending:
    case TDrag::None:
      break;
  }
  moved_.clear();
  dropTarget_ = TComponentRef<TWinControl>();
  DamageMarks();
  if (root) UpdateCursor(e.Pos);
}

void TFormDesigner::CancelDrag() {
  // Everything the drag changed goes back.
  DamageMarks();
  // Components freed during the drag are skipped. Nothing has to be recorded, as the components
  // are back where the last recorded text has them.
  for (const TMoved& m : moved_) {
    TComponent* c = m.Comp.Get();
    if (auto* control = dynamic_cast<TControl*>(c))
      control->SetBoundsRect(m.Bounds);
    else if (c)
      c->SetDesignInfo(m.Bounds.TopLeft());
  }
  moved_.clear();
  band_ = TRect();
  dropTarget_ = TComponentRef<TWinControl>();
  drag_ = TDrag::None;
  DamageMarks();
}

// Null means that no moved control would change its parent, so neither a frame nor a new parent is
// needed. The moved components are left out of the search, or a container would be found under its
// own pointer. Icons never ask for a target.
TWinControl* TFormDesigner::DropTarget(TPoint p) const {
  std::vector<TComponent*> movedComps;
  for (const TMoved& m : moved_)
    if (m.Comp.Get()) movedComps.push_back(m.Comp.Get());
  TWinControl* target = ContainerAt(p, movedComps);
  if (!target) return nullptr;
  for (TComponent* c : movedComps)
    if (auto* control = dynamic_cast<TControl*>(c);
        control && control->Parent() != ParentFor(target, control))
      return target;
  return nullptr;
}

void TFormDesigner::FinishMove(TPoint p) {
  dropTarget_ = TComponentRef<TWinControl>();
  if (TWinControl* dropped = DropTarget(p)) {
    for (const TMoved& m : moved_) {
      auto* control = dynamic_cast<TControl*>(m.Comp.Get());
      // The target is worked out for each control, because on a page control a tab sheet and any
      // other control go to different parents.
      TWinControl* target = control ? ParentFor(dropped, control) : nullptr;
      if (!control || control->Parent() == target) continue;
      // A container never goes into itself or into what lies in it.
      if (auto* w = dynamic_cast<TWinControl*>(control); w && (w == target || w->ContainsControl(target)))
        continue;
      Reparent(control, target);
      // Dropped on a page control's tab row, it goes onto the page, not above it.
      if (target != dropped && (control->Left() < 0 || control->Top() < 0))
        control->SetBounds(std::max(control->Left(), 0), std::max(control->Top(), 0), control->Width(),
                           control->Height());
    }
  }
  // Recorded once for the whole move, new parents included, so a single undo takes it all back.
  RecordChange(namesBefore_);
}

void TFormDesigner::Reparent(TControl* c, TWinControl* parent) {
  // Taken before the parent changes, as FormRectOf works it out from the present parent.
  const TRect r = FormRectOf(c);
  const TPoint o = parent->FormOrigin();
  c->SetParent(parent);
  // The control stays where it was dropped, on the grid of its new parent.
  c->SetBounds(Snap(ClampToInt(std::int64_t(r.Left) - o.X)), Snap(ClampToInt(std::int64_t(r.Top) - o.Y)),
               r.Width(), r.Height());
}

void TFormDesigner::KeyDown(const TWindowEvent& e) {
  const bool ctrl = e.Shift.Contains(ssCtrl);
  const bool shift = e.Shift.Contains(ssShift);
  TComponentRef<TComponent> self(this);
  switch (e.Key) {
    case VK_DELETE:
      // During a drag the editing keys do nothing, so that they do not remove or replace the
      // components being dragged.
      if (drag_ != TDrag::None) return;
      if (shift)
        CutSelection();
      else
        DeleteSelection();
      return;
    case VK_INSERT:
      if (drag_ != TDrag::None) return;
      if (ctrl) CopySelection();
      if (shift) PasteFromClipboard();
      return;
    case VK_ESCAPE:
      // Escape undoes one thing at a time: first a running drag, then placing, and only then does
      // it move the selection up to the parent.
      if (drag_ != TDrag::None) {
        CancelDrag();
        return;
      }
      if (placing_) {
        SetPlacingClass(nullptr);
        return;
      }
      if (selection_.size() == 1) {
        auto* control = dynamic_cast<TControl*>(selection_[0]);
        if (control && control != Root() && control->Parent()) Select(control->Parent());
      }
      return;
    case VK_TAB:
      SelectNextComponent(!shift);
      return;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      if (drag_ == TDrag::None) MoveSelectionBy(e.Key, ctrl, shift);
      return;
    default:
      break;
  }
  // The remaining keys are letters that act only together with Ctrl.
  if (!ctrl || drag_ != TDrag::None) return;
  switch (e.Key) {
    case 'X':
      CutSelection();
      break;
    case 'C':
      CopySelection();
      break;
    case 'V':
      PasteFromClipboard();
      break;
    case 'Z':
      if (shift)
        Redo();
      else
        Undo();
      break;
    case 'Y':
      Redo();
      break;
    case 'A':
      SelectAll();
      break;
    default:
      break;
  }
}

// Moves the selection, or its right or bottom edge if resize is set, to the next grid line; fine
// makes the step one pixel. Each key press is recorded as a change.
void TFormDesigner::MoveSelectionBy(int key, bool fine, bool resize) {
  std::vector<TComponent*> list = TopSelection();
  if (list.empty()) return;
  const int step = fine ? 1 : grid_;
  const bool horizontal = key == VK_LEFT || key == VK_RIGHT;
  const bool forward = key == VK_RIGHT || key == VK_DOWN;
  // The next grid line in the direction of the key from v.
  auto next = [&](std::int64_t v) {
    // The result always differs from v, also when v is on a line. With a step of 8, forward gives
    // 16 from 10 and 24 from 16; backward gives 8 from both.
    return forward ? (FloorDiv(v, step) + 1) * step : -FloorDiv(-v, step) * step - step;
  };
  // The first component decides the distance and the others move by the same amount, so their
  // arrangement is kept.
  TComponent* lead = list.front();
  auto* leadControl = dynamic_cast<TControl*>(lead);
  // An icon has a fixed size, so there is no edge to take the distance from.
  if (resize && !leadControl) return;
  int delta = 0;
  if (resize) {
    const std::int64_t edge = horizontal ? std::int64_t(leadControl->Left()) + leadControl->Width()
                                         : std::int64_t(leadControl->Top()) + leadControl->Height();
    delta = ClampToInt(next(edge) - edge);
  } else {
    const TPoint at = leadControl ? TPoint(leadControl->Left(), leadControl->Top()) : lead->DesignInfo();
    const int v = horizontal ? at.X : at.Y;
    delta = ClampToInt(next(v) - v);
  }
  const std::vector<std::string> before = SelectedNames();
  DamageMarks();
  for (TComponent* c : list) {
    if (auto* control = dynamic_cast<TControl*>(c)) {
      // The sums stop at the limits of int, and a size does not shrink below 1.
      int l = control->Left(), t = control->Top(), w = control->Width(), h = control->Height();
      if (resize) {
        (horizontal ? w : h) = std::max(1, SaturatedEnd(horizontal ? w : h, delta));
      } else {
        (horizontal ? l : t) = SaturatedEnd(horizontal ? l : t, delta);
      }
      control->SetBounds(l, t, w, h);
    } else if (!resize) {
      TPoint d = c->DesignInfo();
      (horizontal ? d.X : d.Y) = SaturatedEnd(horizontal ? d.X : d.Y, delta);
      c->SetDesignInfo(d);
    }
  }
  DamageMarks();
  RecordChange(before);
}

void TFormDesigner::SelectNextComponent(bool forward) {
  TForm* root = Root();
  if (!root) return;
  std::vector<TComponent*> all;
  for (int i = 0; i < root->ComponentCount(); ++i)
    if (IsShownComponent(root->Components(i))) all.push_back(root->Components(i));
  if (all.empty()) return;
  // With several selected, the walk goes on from the one added last. If nothing or only the form
  // is selected, it starts at the first component, or at the last when going backwards.
  const TComponent* cur = selection_.empty() ? nullptr : selection_.back();
  auto it = std::find(all.begin(), all.end(), cur);
  // Wraps at both ends. Going back adds size - 1 instead of subtracting 1, since the index is
  // unsigned: with three components, 0 gives (0 + 2) % 3 = 2.
  std::size_t i = 0;
  if (it == all.end())
    i = forward ? 0 : all.size() - 1;
  else
    i = (static_cast<std::size_t>(it - all.begin()) + (forward ? 1 : all.size() - 1)) % all.size();
  Select(all[i]);
}

void TFormDesigner::UpdateCursor(TPoint p) {
  TForm* root = Root();
  if (!root || !root->WindowId()) return;
  TCursor cursor = placing_ ? crCross : crDefault;
  if (!placing_ && selection_.size() == 1 && selection_[0] != root &&
      dynamic_cast<TControl*>(selection_[0])) {
    // In the order of HandleRect; opposite handles share a shape, so the second half repeats the
    // first.
    static const TCursor kShapes[8] = {crSizeNWSE, crSizeNS, crSizeNESW, crSizeWE,
                                       crSizeNWSE, crSizeNS, crSizeNESW, crSizeWE};
    const TRect r = FormRectOf(selection_[0]);
    for (int i = 0; i < 8; ++i)
      if (PtInRect(HandleRect(r, i), p)) cursor = kShapes[i];
  }
  // Mouse moves come in great numbers, so the window system is asked only when the shape really
  // changes.
  if (cursor == shownCursor_) return;
  shownCursor_ = cursor;
  WindowSystem().SetCursorShape(root->WindowId(), Screen()->CursorShape(cursor));
}

}  // namespace zuvovez
