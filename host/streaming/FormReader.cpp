/*
 * Builds or fills a component tree from form text. The entry points lead to a TReader, which pulls
 * tokens from the lexer by recursive descent and applies most values as soon as they are parsed.
 * References to components and event handlers are put aside as fixups, because a component may be
 * named before it is declared, and are resolved once the whole text has been read. After that the
 * reading state ends, Loaded is called, and the loading state ends. An exception at any of these
 * stages runs Cleanup before it reaches the caller.
 */
#include "zuvovez/host/streaming/FormReader.h"

#include <algorithm>
#include <fstream>
#include <new>
#include <sstream>
#include <string_view>
#include <vector>

#include "zuvovez/host/core/Component.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/SysUtils.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/streaming/FormLexer.h"

namespace zuvovez {

namespace {

// The kind of a value by its syntax alone; Apply decides whether it suits the property. True, a
// colour name and a component name are all Ident here.
enum class TValueKind { Integer, Float, String, Ident, Set, List, Binary, Collection };

const char* KindName(TValueKind k) {
  switch (k) {
    case TValueKind::Integer:
      return "an integer";
    case TValueKind::Float:
      return "a floating-point number";
    case TValueKind::String:
      return "a string";
    case TValueKind::Ident:
      return "an identifier";
    case TValueKind::Set:
      return "a set";
    case TValueKind::List:
      return "a list";
    case TValueKind::Binary:
      return "binary data";
    case TValueKind::Collection:
      return "a collection";
  }
  return "a value";
}

const char* ExpectedName(TPropKind k) {
  switch (k) {
    case TPropKind::Integer:
      return "an integer";
    case TPropKind::Boolean:
      return "True or False";
    case TPropKind::Enumeration:
      return "an enumeration name";
    case TPropKind::Set:
      return "a set";
    case TPropKind::Color:
      return "a colour";
    case TPropKind::Float:
      return "a number";
    case TPropKind::String:
      return "a string";
    case TPropKind::StringList:
      return "a list of strings";
    case TPropKind::Class:
      return "nested properties";
    case TPropKind::Component:
      return "a component name";
    case TPropKind::Event:
      return "an event handler name";
    case TPropKind::Binary:
      return "binary data";
  }
  return "a value";
}

// One parsed value, with only the fields of its Kind filled in. Pos is its first token, where
// errors about the value point. Items makes it a tree, since a list may hold lists.
struct TValue {
  TValueKind Kind = TValueKind::Integer;
  TTextPos Pos;
  std::int64_t Int = 0;
  double Float = 0.0;
  std::string Text;  // String, or Ident (dotted names joined with '.')
  // Each element keeps its own position, so that Apply can point at the one it does not know.
  std::vector<std::pair<std::string, TTextPos>> SetItems;
  std::vector<TValue> Items;
  std::vector<std::uint8_t> Bytes;
};

struct THeader {
  std::string Keyword;  // lower case: object, inherited, inline
  TTextPos Pos;
  std::string Name;
  TTextPos NamePos;
  std::string ClassName;
  TTextPos ClassPos;
};

// To the lexer these words and 'end' are plain identifiers, so ReadBody has to test for them
// before it takes an identifier as a property name.
bool IsObjectKeyword(const TToken& t) {
  return t.Kind == TTokenKind::Ident &&
         (SameText(t.Text, "object") || SameText(t.Text, "inherited") || SameText(t.Text, "inline"));
}
bool IsEnd(const TToken& t) {
  return t.Kind == TTokenKind::Ident && SameText(t.Text, "end");
}
bool IsSymbol(const TToken& t, char c) {
  return t.Kind == TTokenKind::Symbol && t.Text.size() == 1 && t.Text[0] == c;
}

// Serves a single Read: the lists of created components, loaded components and fixups are not
// cleared afterwards. The text and the options are not copied as a whole and must outlive the
// reader.
class TReader {
 public:
  TReader(std::string_view text, const TReaderOptions& options)
      : lex_(text, options.FileName, TLexerLimits{options.MaxStringLength, options.MaxBinaryLength}),
        options_(options) {}

  // A null existingRoot means that the root is created with the given owner. The order of the
  // three steps matters: references can be looked up only when all components have their names,
  // and Loaded should find the references already set.
  TComponent* Read(TComponent* existingRoot, TComponent* owner) {
    try {
      ReadRoot(existingRoot, owner);
      ResolveFixups();
      Finish();
    } catch (...) {
      Cleanup();
      throw;
    }
    return root_;
  }

 private:
  struct TFixup {
    TComponentRef<TComponent> Holder;  // the component whose property it is
    // A plain pointer, which does not notice when the object goes away. It is used only after
    // Holder has been found alive.
    TObject* Target;                   // the component or one of its sub-objects
    const TPropInfo* Prop;
    std::string Path;  // the dotted property name, as the event name key
    std::string Name;
    TTextPos Pos;
  };
  struct TLoadedEntry {
    TComponentRef<TComponent> Component;
    TTextPos Pos;
  };

  [[noreturn]] void Fail(TTextPos pos, const std::string& problem) const { lex_.Fail(pos, problem); }

  // Runs f, turning any exception other than a positioned read error into
  // one at pos.
  template <typename F>
  auto Guard(TTextPos pos, const std::string& context, F&& f) -> decltype(f()) {
    // An exception not derived from std::exception passes through without a position, but the
    // catch-all in Read still sees it and cleans up.
    try {
      return f();
    } catch (const EFormReadError&) {
      throw;
    } catch (const std::bad_alloc&) {
      Fail(pos, context + ": out of memory");
    } catch (const std::exception& e) {
      Fail(pos, context + ": " + e.what());
    }
  }

  // The end of the file is tested first, so that a text cut short is reported as that and not as a
  // wrong token.
  TToken Expect(TTokenKind kind, const char* what) {
    TToken t = lex_.Next();
    if (t.Kind == TTokenKind::Eof) Fail(t.Pos, std::string("unexpected end of file, ") + what + " expected");
    if (t.Kind != kind) Fail(t.Pos, std::string(what) + " expected");
    return t;
  }
  void ExpectSymbol(char c) {
    TToken t = lex_.Next();
    std::string what = std::string("'") + c + "'";
    if (t.Kind == TTokenKind::Eof) Fail(t.Pos, "unexpected end of file, " + what + " expected");
    if (!IsSymbol(t, c)) Fail(t.Pos, what + " expected");
  }

  // Takes "object Button1: TButton" or, without a name, "object TButton". Whether the first
  // identifier is the name or the class is known only from the token after it, hence the Peek.
  THeader ReadHeader() {
    TToken kw = lex_.Next();
    if (kw.Kind == TTokenKind::Eof) Fail(kw.Pos, "unexpected end of file, 'object' expected");
    if (!IsObjectKeyword(kw)) Fail(kw.Pos, "'object' expected");
    THeader h;
    h.Keyword = LowerCase(kw.Text);
    h.Pos = kw.Pos;
    TToken first = Expect(TTokenKind::Ident, "component name or class name");
    if (IsSymbol(lex_.Peek(), ':')) {
      lex_.Next();
      TToken cls = Expect(TTokenKind::Ident, "class name");
      h.Name = first.Text;
      h.NamePos = first.Pos;
      h.ClassName = cls.Text;
      h.ClassPos = cls.Pos;
    } else {
      h.ClassName = first.Text;
      h.ClassPos = first.Pos;
      // There is no name to point at, so errors about the name point at the class.
      h.NamePos = first.Pos;
    }
    // An optional position index of inherited forms: [n].
    if (IsSymbol(lex_.Peek(), '[')) {
      lex_.Next();
      // The number must be there but is not used.
      Expect(TTokenKind::Integer, "integer");
      ExpectSymbol(']');
    }
    return h;
  }

  // " (did you mean 'Position'?)" when one of the names is close to word.
  static std::string Hint(std::string_view word, const std::vector<std::string_view>& names) {
    const std::string near = NearestName(word, names);
    return near.empty() ? std::string() : " (did you mean '" + near + "'?)";
  }
  static std::string ClassHint(std::string_view name) {
    std::vector<std::string_view> names;
    for (const TClassInfo* c : RegisteredClasses())
      if (c->IsComponentClass()) names.push_back(c->Name());
    return Hint(name, names);
  }
  static std::string PropertyHint(const TClassInfo& cls, std::string_view name) {
    std::vector<std::string_view> names;
    for (const TPropInfo& p : cls.Properties()) names.push_back(p.Name);
    return Hint(name, names);
  }

  const TClassInfo& FindClassAt(const THeader& h) {
    const TClassInfo* cls = FindClass(h.ClassName);
    if (!cls) Fail(h.ClassPos, "Class " + h.ClassName + " not found" + ClassHint(h.ClassName));
    if (!cls->IsComponentClass()) Fail(h.ClassPos, h.ClassName + " is not a component class");
    return *cls;
  }

  // A component named by `inherited` a second time is already listed: it
  // gets one Loaded, like every other.
  void EnterLoading(TComponent* c, TTextPos pos) {
    // csReading doubles as the sign that the component is already in loaded_. Clearing it before
    // Finish would let a second header list it again, and Loaded would run twice.
    if (c->ComponentState().Contains(csReading)) return;
    c->SetLoadingState(true);
    c->SetReadingState(true);
    loaded_.push_back({TComponentRef<TComponent>(c), pos});
  }

  void ReadRoot(TComponent* existingRoot, TComponent* owner) {
    THeader h = ReadHeader();
    const TClassInfo& cls = FindClassAt(h);
    if (existingRoot) {
      if (!cls.IsInstance(existingRoot))
        Fail(h.ClassPos, "cannot read a " + cls.Name() + " into a " + existingRoot->ClassName());
      root_ = existingRoot;
    } else {
      if (!cls.CanCreate()) Fail(h.ClassPos, "class " + cls.Name() + " cannot be created");
      root_ = Guard(h.ClassPos, "creating " + cls.Name(), [&] { return cls.Create(owner); });
      // Set only after Create has returned. From here on Cleanup deletes the root; a root passed
      // in by the caller must survive a failure.
      rootCreated_ = true;
    }
    EnterLoading(root_, h.Pos);
    // The comparison is exact, so a name that differs only in case is still set.
    if (!h.Name.empty() && h.Name != root_->Name())
      Guard(h.NamePos, "naming the root", [&] { root_->SetName(h.Name); });
    open_.push_back(root_);
    // The root is both parent and owner of the objects directly inside it, and counts as depth 1.
    ReadBody(root_, root_, 1);
    // ReadBody stops after the root's own 'end', so anything but the end of the file belongs to no
    // object.
    TToken rest = lex_.Next();
    if (rest.Kind != TTokenKind::Eof) Fail(rest.Pos, "text after the end of the form");
  }

  // Properties, then nested objects, then 'end'.
  void ReadBody(TComponent* comp, TComponent* childOwner, int depth) {
    // The class that describes the component, found once for all its properties.
    const TClassInfo* cls = nullptr;
    bool childrenSeen = false;
    for (;;) {
      // This refers to the lexer's buffer, so t must not be used once a branch has read on.
      const TToken& t = lex_.Peek();
      if (t.Kind == TTokenKind::Eof) Fail(t.Pos, "unexpected end of file, 'end' expected");
      if (IsEnd(t)) {
        lex_.Next();
        return;
      }
      if (IsObjectKeyword(t)) {
        ReadChild(comp, childOwner, depth + 1);
        childrenSeen = true;
        continue;
      }
      if (t.Kind != TTokenKind::Ident) Fail(t.Pos, "property name, 'object' or 'end' expected");
      if (childrenSeen) Fail(t.Pos, "properties must come before the nested objects");
      if (!cls) cls = &ClassOf(comp, std::string(), t.Pos);
      ReadProperty(comp, *cls);
    }
  }

  // Finds or creates the nested object, names it and gives it its parent, and only then reads its
  // body, so that property setters run on a component already in its place.
  void ReadChild(TComponent* parent, TComponent* owner, int depth) {
    TTextPos pos = lex_.Peek().Pos;
    // Each level is a further recursion, which this bounds. With MaxDepth 3 the root, its children
    // and their children are read, and a fourth level is refused.
    if (depth > options_.MaxDepth) Fail(pos, "objects nested too deeply");
    THeader h = ReadHeader();
    const TClassInfo& cls = FindClassAt(h);
    TComponent* comp = nullptr;
    if (h.Keyword == "inherited") {
      // The component exists already, so it is looked up in the owner and nothing is added to
      // created_, the list of what Cleanup deletes one by one.
      comp = owner->FindComponent(h.Name);
      if (!comp) Fail(h.NamePos, "inherited component '" + h.Name + "' not found");
      if (!cls.IsInstance(comp))
        Fail(h.ClassPos, "'" + h.Name + "' is a " + comp->ClassName() + ", not a " + cls.Name());
      // Nested in itself it would become its own parent or ancestor.
      if (std::find(open_.begin(), open_.end(), comp) != open_.end())
        Fail(h.NamePos, "'" + h.Name + "' cannot be nested in itself");
      EnterLoading(comp, h.Pos);
    } else {
      if (!cls.CanCreate()) Fail(h.ClassPos, "class " + cls.Name() + " cannot be created");
      comp = Guard(h.ClassPos, "creating " + cls.Name(), [&] { return cls.Create(owner); });
      // Recorded before naming or parenting can throw, so that Cleanup can find the component.
      created_.push_back(TComponentRef<TComponent>(comp));
      EnterLoading(comp, h.Pos);
      // The root is not among the components it owns, so its own name
      // would not clash in SetName; references to it would then be
      // ambiguous.
      if (!h.Name.empty() && SameText(h.Name, root_->Name()))
        Fail(h.NamePos, "'" + h.Name + "' is the name of the " + root_->ClassName() + " itself");
      if (!h.Name.empty()) Guard(h.NamePos, "naming " + h.Name, [&] { comp->SetName(h.Name); });
    }
    Guard(h.Pos, "setting the parent of " + (h.Name.empty() ? cls.Name() : h.Name),
          [&] { comp->SetParentComponent(parent); });
    // A nested object must become a child of the one it is nested in, or the
    // next save would move or drop it without a word: a control inside a
    // windowless control has no parent at all, and a component without
    // parents (a timer) can only stand directly in its owner.
    const bool placed = comp->HasParent() ? comp->GetParentComponent() == parent : parent == owner;
    if (!placed)
      Fail(h.Pos, "a " + cls.Name() + " cannot be placed inside a " + parent->ClassName() +
                      (h.Name.empty() ? "" : " ('" + h.Name + "')"));
    // While the body is read the component stays on this stack, which the `inherited` branch
    // searches for the component it is about to nest.
    open_.push_back(comp);
    // An inline object becomes the owner of what is nested in it, which gives its contents a name
    // scope of their own. Otherwise the owner is handed down unchanged and only the parent
    // differs.
    ReadBody(comp, h.Keyword == "inline" ? comp : owner, depth);
    open_.pop_back();
  }

  // The description found for the object itself goes first; the class the property declares is
  // used only when there is none.
  const TClassInfo& ClassOf(const TObject* obj, const std::string& declared, TTextPos pos) {
    const TClassInfo* cls = ClassInfoOf(obj);
    if (!cls) cls = FindClass(declared);
    if (!cls) {
      const std::string name = declared.empty() ? obj->ClassName() : declared;
      Fail(pos, "Class " + name + " not found" + ClassHint(name));
    }
    return *cls;
  }

  // Follows a dotted name such as "Font.Color = ...": at each point target and cls move on to the
  // sub-object, while comp stays the component itself. Fixups and stored event names need both
  // comp and the full path.
  void ReadProperty(TComponent* comp, const TClassInfo& compClass) {
    TObject* target = comp;
    const TClassInfo* cls = &compClass;
    std::string path;
    for (;;) {
      TToken name = Expect(TTokenKind::Ident, "property name");
      path += name.Text;
      const TPropInfo* prop = cls->FindProperty(name.Text);
      // Asked only about the first part of a name and only when the class has no such property, so
      // a declared Left or Top takes precedence.
      if (!prop && target == comp && ReadDesignInfo(comp, name)) return;
      if (!prop)
        Fail(name.Pos,
             "unknown property '" + name.Text + "' of " + cls->Name() + PropertyHint(*cls, name.Text));
      if (!IsSymbol(lex_.Peek(), '.')) {
        TToken eq = lex_.Next();
        if (eq.Kind == TTokenKind::Eof) Fail(eq.Pos, "unexpected end of file, '=' expected");
        if (!IsSymbol(eq, '=')) Fail(eq.Pos, "'=' expected");
        TValue v = ReadValue(0);
        Apply(comp, *target, *cls, *prop, path, v);
        return;
      }
      lex_.Next();
      path += '.';
      if (prop->Kind != TPropKind::Class)
        Fail(name.Pos, "property '" + prop->Name + "' of " + cls->Name() + " has no properties");
      TObject* sub =
          Guard(name.Pos, "reading '" + prop->Name + "'", [&] { return prop->GetObject(*target); });
      if (!sub) Fail(name.Pos, "property '" + prop->Name + "' of " + cls->Name() + " holds no object");
      target = sub;
      cls = &ClassOf(sub, prop->ObjectClassName, name.Pos);
    }
  }

  // Left and Top of a component that is not a control: where a designer
  // showed its icon (TComponent::DesignInfo). False for any other name.
  bool ReadDesignInfo(TComponent* comp, const TToken& name) {
    const bool left = SameText(name.Text, "Left");
    // When this returns false no token after the name has been taken, so ReadProperty can go on
    // and report the name as unknown.
    if ((!left && !SameText(name.Text, "Top")) || comp->HasParent() || IsSymbol(lex_.Peek(), '.'))
      return false;
    TToken eq = lex_.Next();
    if (!IsSymbol(eq, '=')) Fail(eq.Pos, "'=' expected");
    TValue v = ReadValue(0);
    if (v.Kind != TValueKind::Integer) Fail(v.Pos, "integer expected for '" + name.Text + "'");
    // A value beyond the range of int is moved to the nearest limit, not refused: 3000000000
    // becomes 2147483647.
    const int n = static_cast<int>(std::clamp<std::int64_t>(v.Int, INT32_MIN, INT32_MAX));
    // Left and Top arrive as separate properties, so the point is read, changed in one coordinate
    // and written back whole.
    TPoint p = comp->DesignInfo();
    (left ? p.X : p.Y) = n;
    comp->SetDesignInfo(p);
    return true;
  }

  // Parses one value without knowing which property it is for. List items and the values inside
  // collections recurse one level deeper, and the depth test bounds that recursion.
  TValue ReadValue(int depth) {
    TToken t = lex_.Next();
    if (depth > options_.MaxDepth) Fail(t.Pos, "values nested too deeply");
    TValue v;
    v.Pos = t.Pos;
    switch (t.Kind) {
      case TTokenKind::Eof:
        Fail(t.Pos, "unexpected end of file, value expected");
      case TTokenKind::Integer:
        v.Kind = TValueKind::Integer;
        v.Int = t.Int;
        return v;
      case TTokenKind::Float:
        v.Kind = TValueKind::Float;
        v.Float = t.Float;
        return v;
      case TTokenKind::String:
        v.Kind = TValueKind::String;
        v.Text = std::move(t.Text);
        // A quoted piece must end on its own line, so '+' is how a string continues on the next.
        // The joined length needs a test of its own, as the lexer measured each piece alone.
        while (IsSymbol(lex_.Peek(), '+')) {
          lex_.Next();
          TToken more = Expect(TTokenKind::String, "string");
          if (v.Text.size() + more.Text.size() > options_.MaxStringLength) Fail(more.Pos, "string too long");
          v.Text += more.Text;
        }
        return v;
      case TTokenKind::Ident:
        v.Kind = TValueKind::Ident;
        v.Text = std::move(t.Text);
        // The parts are joined into one Text with the points kept; for a component reference
        // FindReference takes them apart again.
        while (IsSymbol(lex_.Peek(), '.')) {
          lex_.Next();
          TToken more = Expect(TTokenKind::Ident, "identifier");
          v.Text += '.';
          v.Text += more.Text;
          if (v.Text.size() > options_.MaxStringLength) Fail(more.Pos, "identifier too long");
        }
        return v;
      case TTokenKind::Binary:
        v.Kind = TValueKind::Binary;
        v.Bytes = std::move(t.Bytes);
        return v;
      case TTokenKind::Symbol:
        break;
    }
    if (IsSymbol(t, '[')) {
      v.Kind = TValueKind::Set;
      // The empty set is handled before the loop, which wants an element first. That is also why
      // "[a,]" is refused.
      if (IsSymbol(lex_.Peek(), ']')) {
        lex_.Next();
        return v;
      }
      for (;;) {
        TToken item = Expect(TTokenKind::Ident, "set element");
        v.SetItems.emplace_back(item.Text, item.Pos);
        TToken sep = lex_.Next();
        if (IsSymbol(sep, ']')) return v;
        if (sep.Kind == TTokenKind::Eof) Fail(sep.Pos, "unexpected end of file, ']' expected");
        if (!IsSymbol(sep, ',')) Fail(sep.Pos, "',' or ']' expected");
      }
    }
    if (IsSymbol(t, '(')) {
      // Items follow one another without separators. At the end of the file ReadValue throws, so
      // the loop cannot run on.
      v.Kind = TValueKind::List;
      while (!IsSymbol(lex_.Peek(), ')')) v.Items.push_back(ReadValue(depth + 1));
      lex_.Next();
      return v;
    }
    if (IsSymbol(t, '<')) {
      // Collections are read for their syntax; no property takes one.
      v.Kind = TValueKind::Collection;
      // Each round reads one "item Name = value ... end". The values are parsed only to move past
      // them; the result holds just its kind and position, and Apply refuses it for whichever
      // property it was given to.
      for (;;) {
        TToken item = lex_.Next();
        if (IsSymbol(item, '>')) return v;
        if (item.Kind == TTokenKind::Eof) Fail(item.Pos, "unexpected end of file, '>' expected");
        if (item.Kind != TTokenKind::Ident || !SameText(item.Text, "item")) Fail(item.Pos, "'item' expected");
        for (;;) {
          TToken name = Expect(TTokenKind::Ident, "property name or 'end'");
          if (SameText(name.Text, "end")) break;
          while (IsSymbol(lex_.Peek(), '.')) {
            lex_.Next();
            Expect(TTokenKind::Ident, "property name");
          }
          ExpectSymbol('=');
          ReadValue(depth + 1);
        }
      }
    }
    // Reached by a symbol that cannot start a value, such as '=' or ')'.
    Fail(t.Pos, "value expected");
  }

  [[noreturn]] void WrongKind(const TPropInfo& prop, const TClassInfo& cls, const TValue& v) {
    Fail(v.Pos, "property '" + prop.Name + "' of " + cls.Name() + " takes " + ExpectedName(prop.Kind) +
                    ", not " + KindName(v.Kind));
  }

  // Integers, Booleans, enumerations, sets and colours all pass through this one setter as a
  // 64-bit number.
  void SetOrd(TObject& target, const TPropInfo& prop, std::int64_t value, TTextPos pos) {
    Guard(pos, "setting '" + prop.Name + "'", [&] { prop.SetOrd(target, value); });
  }

  // Checks the value against the property's kind, converts it and calls the setter under Guard, so
  // that an exception thrown by the setter is reported at the value. References other than nil
  // only add a fixup. The value is not const because the strings of a list are moved out of it.
  void Apply(TComponent* comp, TObject& target, const TClassInfo& cls, const TPropInfo& prop,
             const std::string& path, TValue& v) {
    const std::string setting = "setting '" + prop.Name + "'";
    switch (prop.Kind) {
      case TPropKind::Integer: {
        std::int64_t value = 0;
        if (v.Kind == TValueKind::Integer) {
          value = v.Int;
        } else if (v.Kind == TValueKind::Ident && prop.Idents && prop.Idents->FromIdent) {
          // The property's own map turns a name into its number, which must then pass the same
          // range test as a written number.
          auto found = prop.Idents->FromIdent(v.Text);
          if (!found) Fail(v.Pos, "'" + v.Text + "' is not a value of property '" + prop.Name + "'");
          value = *found;
        } else {
          WrongKind(prop, cls, v);
        }
        if (value < prop.MinValue || value > prop.MaxValue)
          Fail(v.Pos, "integer " + std::to_string(value) + " out of range for property '" + prop.Name +
                          "' (" + std::to_string(prop.MinValue) + ".." + std::to_string(prop.MaxValue) + ")");
        SetOrd(target, prop, value, v.Pos);
        return;
      }
      case TPropKind::Boolean: {
        if (v.Kind != TValueKind::Ident) WrongKind(prop, cls, v);
        bool value;
        if (SameText(v.Text, "True"))
          value = true;
        else if (SameText(v.Text, "False"))
          value = false;
        else
          Fail(v.Pos, "'" + v.Text + "' is not a Boolean value (True or False)");
        SetOrd(target, prop, value ? 1 : 0, v.Pos);
        return;
      }
      case TPropKind::Enumeration: {
        if (v.Kind != TValueKind::Ident) WrongKind(prop, cls, v);
        int value = prop.Enum->ValueOf(v.Text);
        if (value < 0) Fail(v.Pos, "'" + v.Text + "' is not a value of " + prop.Enum->TypeName);
        SetOrd(target, prop, value, v.Pos);
        return;
      }
      case TPropKind::Set: {
        if (v.Kind != TValueKind::Set) WrongKind(prop, cls, v);
        std::uint64_t mask = 0;
        for (const auto& [name, pos] : v.SetItems) {
          int value = prop.Enum->ValueOf(name);
          // The mask has 64 bits, and shifting by 64 or more would be undefined.
          if (value < 0 || value >= 64) Fail(pos, "'" + name + "' is not a value of " + prop.Enum->TypeName);
          // The element with value n sets bit n: elements 0 and 2 give 1 | 4 = 5. Naming one twice
          // changes nothing.
          mask |= std::uint64_t{1} << value;
        }
        SetOrd(target, prop, static_cast<std::int64_t>(mask), v.Pos);
        return;
      }
      case TPropKind::Color: {
        std::int64_t value = 0;
        if (v.Kind == TValueKind::Integer) {
          // Colours are 32-bit words: $80000005 and -2147483643 are the same.
          if (v.Int < INT32_MIN || v.Int > static_cast<std::int64_t>(UINT32_MAX))
            Fail(v.Pos, "colour value " + std::to_string(v.Int) + " out of range");
          // Narrowing to 32 bits first makes both spellings one number: $FFFFFFFF and -1 end as
          // -1.
          value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v.Int));
        } else if (v.Kind == TValueKind::Ident) {
          const TIdentMap& names = ColorIdentMap();
          std::optional<std::int64_t> found;
          if (names.FromIdent) found = names.FromIdent(v.Text);
          if (!found) Fail(v.Pos, "unknown colour '" + v.Text + "'");
          value = *found;
        } else {
          WrongKind(prop, cls, v);
        }
        SetOrd(target, prop, value, v.Pos);
        return;
      }
      case TPropKind::Float: {
        // A whole number written without a point or exponent arrives as an integer, so both kinds
        // are taken.
        double value;
        if (v.Kind == TValueKind::Float)
          value = v.Float;
        else if (v.Kind == TValueKind::Integer)
          value = static_cast<double>(v.Int);
        else
          WrongKind(prop, cls, v);
        Guard(v.Pos, setting, [&] { prop.SetFloat(target, value); });
        return;
      }
      case TPropKind::String:
        if (v.Kind != TValueKind::String) WrongKind(prop, cls, v);
        Guard(v.Pos, setting, [&] { prop.SetString(target, v.Text); });
        return;
      case TPropKind::StringList: {
        if (v.Kind != TValueKind::List) WrongKind(prop, cls, v);
        // The items are all checked before the setter is called, so a wrong one leaves the
        // property as it was.
        std::vector<std::string> lines;
        for (TValue& item : v.Items) {
          if (item.Kind != TValueKind::String)
            Fail(item.Pos,
                 "list of property '" + prop.Name + "' holds " + KindName(item.Kind) + ", not a string");
          lines.push_back(std::move(item.Text));
        }
        Guard(v.Pos, setting, [&] { prop.SetStrings(target, lines); });
        return;
      }
      case TPropKind::Binary:
        if (v.Kind != TValueKind::Binary) WrongKind(prop, cls, v);
        Guard(v.Pos, setting, [&] { prop.SetBytes(target, v.Bytes); });
        return;
      case TPropKind::Class:
        Fail(v.Pos, "property '" + prop.Name + "' of " + cls.Name() + " is an object; set its properties (" +
                        prop.Name + ".Name = ...)");
      case TPropKind::Component:
      case TPropKind::Event:
        if (v.Kind != TValueKind::Ident) WrongKind(prop, cls, v);
        // nil needs no lookup and is applied at once.
        if (SameText(v.Text, "nil")) {
          Guard(v.Pos, setting, [&] {
            if (prop.Kind == TPropKind::Component)
              prop.SetObject(target, nullptr);
            else
              prop.ClearEvent(target);
          });
          // ResolveFixups stores a name beside the handler, so the name has to be emptied along
          // with it.
          if (prop.Kind == TPropKind::Event) comp->SetEventHandlerName(path, "");
          return;
        }
        if (prop.Kind == TPropKind::Event && v.Text.find('.') != std::string::npos)
          Fail(v.Pos, "'" + v.Text + "' is not a valid event handler name");
        fixups_.push_back({TComponentRef<TComponent>(comp), &target, &prop, path, v.Text, v.Pos});
        return;
    }
  }

  TComponent* FindReference(const TFixup& f) {
    // "Name" is looked up in the holder's owner first (an inline frame),
    // then in the root; "A.B" is component B owned by component A.
    std::string_view name = f.Name;
    auto dot = name.find('.');
    // A scope matches by its own name as well as by what it owns, so a property can refer to the
    // root itself.
    auto lookIn = [](TComponent* scope, std::string_view n) -> TComponent* {
      if (!scope) return nullptr;
      if (SameText(scope->Name(), n)) return scope;
      return scope->FindComponent(std::string(n));
    };
    if (dot == std::string_view::npos) {
      TComponent* holder = f.Holder.Get();
      if (TComponent* c = holder ? lookIn(holder->Owner(), name) : nullptr) return c;
      if (TComponent* c = lookIn(root_, name)) return c;
      // Tried last, for names that the form itself does not hold; it may be null, which lookIn
      // accepts.
      return lookIn(options_.References, name);
    }
    // A dotted name starts from the root alone. For "Frame1.Panel1.Edit1" Frame1 is found here,
    // Panel1 in Frame1 by the loop, and Edit1 in Panel1 by its return. A missing part makes scope
    // null and gives nullptr.
    TComponent* scope = lookIn(root_, name.substr(0, dot));
    name.remove_prefix(dot + 1);
    while (scope) {
      dot = name.find('.');
      if (dot == std::string_view::npos) return scope->FindComponent(std::string(name));
      scope = scope->FindComponent(std::string(name.substr(0, dot)));
      name.remove_prefix(dot + 1);
    }
    return nullptr;
  }

  void ResolveFixups() {
    for (TFixup& f : fixups_) {
      TComponent* holder = f.Holder.Get();
      if (!holder) continue;  // destroyed by a setter while reading
      if (f.Prop->Kind == TPropKind::Component) {
        TComponent* ref = FindReference(f);
        if (!ref) Fail(f.Pos, "component '" + f.Name + "' not found");
        // The type can be checked only now, since the text gave just a name.
        if (!f.Prop->Accepts(ref))
          Fail(f.Pos, "component '" + f.Name + "' is a " + ref->ClassName() + ", not a " +
                          f.Prop->ObjectClassName + " (property '" + f.Prop->Name + "')");
        Guard(f.Pos, "setting '" + f.Prop->Name + "'", [&] { f.Prop->SetObject(*f.Target, ref); });
        continue;
      }
      const std::any* handler = options_.Handlers ? options_.Handlers->Find(f.Name) : nullptr;
      if (!handler) {
        // A form being designed has no code behind it: it keeps every name
        // it reads, so that writing it again (a save, an undo snapshot)
        // gives the names back.
        const bool designing = root_ && root_->IsDesigning();
        // Where this does not fail, the event stays unset and only its name is stored below.
        if (options_.UnresolvedEvents == TUnresolvedEvents::Error && !designing)
          Fail(f.Pos, "unknown event handler '" + f.Name + "'" +
                          Hint(f.Name, options_.Handlers ? options_.Handlers->Names()
                                                         : std::vector<std::string_view>{}));
      } else {
        bool ok = Guard(f.Pos, "setting '" + f.Prop->Name + "'",
                        [&] { return f.Prop->SetEvent(*f.Target, *handler); });
        if (!ok)
          Fail(f.Pos, "event handler '" + f.Name + "' does not fit event '" + f.Prop->Name + "' (" +
                          f.Prop->TypeName + ")");
      }
      // The key is the full dotted path, which keeps an event of a sub-object apart from one of
      // the same name on the component.
      holder->SetEventHandlerName(f.Path, f.Name);
    }
  }

  // Three passes, not one: when the first Loaded runs, the reading state has ended for all listed
  // components, and the loading state lasts until the last Loaded has returned. Each pass asks the
  // references again, in case a Loaded has destroyed another component.
  void Finish() {
    for (auto& e : loaded_)
      if (TComponent* c = e.Component.Get()) c->SetReadingState(false);
    for (auto& e : loaded_) {
      TComponent* c = e.Component.Get();
      if (!c) continue;
      Guard(e.Pos, "loading " + (c->Name().empty() ? c->ClassName() : c->Name()), [&] { c->Loaded(); });
    }
    for (auto& e : loaded_)
      if (TComponent* c = e.Component.Get()) c->SetLoadingState(false);
  }

  // Undoes a failed read as far as this reader created things. A root made here is deleted and
  // what it owns is left to go with it, so created_ is not walked in that case.
  void Cleanup() {
    if (rootCreated_) {
      // Deleting through a reference covers a root that is already gone: it gives null, and
      // deleting null does nothing.
      TComponentRef<TComponent> root(root_);
      delete root.Get();
      root_ = nullptr;
      return;
    }
    // In reverse order, so that nested components go before the ones created around them.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) delete it->Get();
    // What existed before the read stays, and only its states are reset. Property values already
    // applied are not taken back.
    for (auto& e : loaded_) {
      if (TComponent* c = e.Component.Get()) {
        c->SetReadingState(false);
        c->SetLoadingState(false);
      }
    }
  }

  TFormLexer lex_;
  const TReaderOptions& options_;
  TComponent* root_ = nullptr;
  bool rootCreated_ = false;
  // Filled by ReadChild; the root is not in it, as rootCreated_ covers that.
  std::vector<TComponentRef<TComponent>> created_;
  std::vector<TLoadedEntry> loaded_;
  std::vector<TFixup> fixups_;
  std::vector<TComponent*> open_;  // the components whose bodies are being read, outermost first
};

}  // namespace

// The result is a newly created root. If reading fails it has been deleted before the exception
// arrives here.
TComponent* ReadComponentText(std::string_view text, TComponent* owner, const TReaderOptions& options) {
  TReader reader(text, options);
  return reader.Read(nullptr, owner);
}

void ReadRootComponentText(TComponent* root, std::string_view text, const TReaderOptions& options) {
  if (!root) throw EReadError(options.FileName + ": no root component to read into");
  TReader reader(text, options);
  // The owner matters only when a root is created, so none is passed.
  reader.Read(root, nullptr);
}

// The options are taken by value because the file name in them may be replaced below.
TComponent* ReadComponentFile(const std::string& path, TComponent* owner, TReaderOptions options) {
  // Binary mode keeps line ends and a byte order mark as they are; the lexer deals with both.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EReadError(path + ": cannot open the file");
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) throw EReadError(path + ": cannot read the file");
  // A name still at its default means that the caller gave none, so messages carry the path; any
  // other name is kept.
  if (options.FileName == TReaderOptions{}.FileName) options.FileName = path;
  // The lexer only views the text, so this string has to live until the read is over.
  std::string text = buffer.str();
  return ReadComponentText(text, owner, options);
}

}  // namespace zuvovez
