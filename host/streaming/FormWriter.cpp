/*
 * Turns a tree of live components into form text by walking it depth first and appending to one
 * string. For a component it opens a block, writes the properties, then the designer position,
 * then the children, and closes the block. Simple values are held against both the declared
 * default and a cached fresh instance of the class to decide whether they appear. The root steers
 * the whole walk: it is handed to GetChildren and decides how references are spelled. A failure
 * throws in the middle of the walk, and the partial text goes away with the writer.
 */
#include "zuvovez/host/streaming/FormWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>

#include "zuvovez/host/core/Component.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/TypeInfo.h"

namespace zuvovez {

namespace {

// Equals the default MaxDepth in TReaderOptions. Nested components and nested sub-objects are
// counted separately, each from its own start, and level 65 throws.
constexpr int kMaxDepth = 64;

// Whether a simple property holds the same value in two objects of its class.
bool SameValue(const TPropInfo& p, const TObject& a, const TObject& b) {
  // Kinds without a comparison here count as equal. WriteProperties handles Class, Event and
  // Component before it would ask. Two NaNs also count as equal, although == says otherwise.
  switch (p.Kind) {
    case TPropKind::Integer:
    case TPropKind::Boolean:
    case TPropKind::Enumeration:
    case TPropKind::Set:
    case TPropKind::Color:
      return p.GetOrd(a) == p.GetOrd(b);
    case TPropKind::Float: {
      const double x = p.GetFloat(a), y = p.GetFloat(b);
      return x == y || (std::isnan(x) && std::isnan(y));
    }
    case TPropKind::String:
      return p.GetString(a) == p.GetString(b);
    case TPropKind::StringList:
      return p.GetStrings(a) == p.GetStrings(b);
    case TPropKind::Binary:
      return p.GetBytes(a) == p.GetBytes(b);
    default:
      return true;
  }
}
// Counted in bytes of the value before quoting, so doubled quotes and #nn codes can make the
// written line longer.
constexpr std::size_t kStringChunk = 64;
// Counted in hex digits: 64 digits are 32 bytes a line.
constexpr std::size_t kHexPerLine = 64;

// One quoted piece: printable bytes inside quotes (a quote doubled), control
// characters as #nn. Bytes of 128 and above are UTF-8 and stay as they are.
std::string QuotePiece(std::string_view s) {
  std::string out;
  bool open = false;
  for (char ch : s) {
    // Where char is signed, a UTF-8 byte would be negative and pass the b < 32 test, so the
    // comparison is made on the unsigned value.
    auto b = static_cast<unsigned char>(ch);
    if (b < 32 || b == 127) {
      // A code stands outside the quotes, so an open quote is closed first and reopened by the
      // next printable byte: a, line feed, b becomes 'a'#10'b'.
      if (open) out += '\'';
      open = false;
      out += '#';
      out += std::to_string(b);
    } else {
      if (!open) out += '\'';
      open = true;
      if (ch == '\'') out += '\'';
      out += ch;
    }
  }
  if (open) out += '\'';
  if (out.empty()) out = "''";
  return out;
}

std::string Indent(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

class TWriter {
 public:
  explicit TWriter(TComponent* root) : root_(root) {}

  // Moves the text out, so a writer serves for one call.
  std::string Write() {
    WriteObject(root_, 0, 1);
    return std::move(out_);
  }

  std::string Write(const std::vector<TComponent*>& components) {
    // Depth starts at 2, as if the root's block were around these, so the nesting limit falls at
    // the same component as in a full write.
    for (TComponent* c : components) WriteObject(c, 0, 2);
    return std::move(out_);
  }

 private:
  const TClassInfo& ClassOf(const TObject* obj) {
    const TClassInfo* cls = ClassInfoOf(obj);
    if (!cls) throw EWriteError("Class " + obj->ClassName() + " is not registered");
    return *cls;
  }

  void WriteObject(TComponent* c, int indent, int depth) {
    if (depth > kMaxDepth) throw EWriteError("components nested too deeply");
    const TClassInfo& cls = ClassOf(c);
    out_ += Indent(indent) + "object " + (c->Name().empty() ? "" : c->Name() + ": ") + cls.Name() + "\n";
    // The component is passed twice: as holder, which stays fixed because event names are recorded
    // on it, and as the object being read, which changes on the way into sub-objects.
    WriteProperties(c, *c, Prototype(cls), cls, "", indent + 2, 1);
    WriteDesignInfo(c, cls, indent + 2);
    c->GetChildren([&](TComponent* child) { WriteObject(child, indent + 2, depth + 1); }, root_);
    out_ += Indent(indent) + "end\n";
  }

  // A component that is not a control keeps where a designer shows its icon
  // as Left and Top, after its properties, each when it is not 0.
  void WriteDesignInfo(TComponent* c, const TClassInfo& cls, int indent) {
    // A class that publishes its own Left or Top is skipped, since the same name would otherwise
    // stand for two different values in one block.
    if (c == root_ || c->HasParent() || cls.FindProperty("Left") || cls.FindProperty("Top")) return;
    const TPoint p = c->DesignInfo();
    if (p.X != 0) Line(indent, "Left", std::to_string(p.X));
    if (p.Y != 0) Line(indent, "Top", std::to_string(p.Y));
  }

  // A new instance of the class, as its constructor makes it, or null when
  // the class cannot be created on its own. A value is written when it
  // differs from the declared default (what a form file without it means)
  // or from this one (what reading a form file without it gives): a value
  // equal to the inherited default but not to the constructor's would
  // otherwise be lost.
  const TObject* Prototype(const TClassInfo& cls) {
    // A null result is cached too, so a class that cannot be created is tried only once.
    auto it = prototypes_.find(&cls);
    if (it != prototypes_.end()) return it->second.get();
    std::unique_ptr<TComponent> made;
    if (cls.CanCreate()) {
      try {
        // Created without an owner because the map's unique_ptr is what deletes it.
        made.reset(cls.Create(nullptr));
      } catch (const Exception&) {
        made.reset();
      }
    }
    return prototypes_.emplace(&cls, std::move(made)).first->second.get();
  }

  void WriteProperties(TComponent* holder, const TObject& obj, const TObject* proto, const TClassInfo& cls,
                       const std::string& prefix, int indent, int depth) {
    if (depth > kMaxDepth) throw EWriteError("sub-objects nested too deeply");
    for (const TPropInfo& p : cls.Properties()) {
      if (!p.IsStored(obj)) continue;
      const std::string name = prefix + p.Name;
      switch (p.Kind) {
        case TPropKind::Class: {
          const TObject* sub = p.GetObject(obj);
          const TObject* protoSub = proto ? p.GetObject(*proto) : nullptr;
          // The property getters of sub's class fit only an object of that class. With a different
          // class in the prototype, the nested values are judged by their declared defaults alone.
          if (protoSub && ClassInfoOf(protoSub) != ClassInfoOf(sub)) protoSub = nullptr;
          if (sub) WriteProperties(holder, *sub, protoSub, ClassOf(sub), name + ".", indent, depth + 1);
          break;
        }
        case TPropKind::Event: {
          // The lookup uses the full dotted name, so an event inside a sub-object is found under a
          // key such as Palette.OnChange.
          const std::string& handler = holder->EventHandlerName(name);
          if (!handler.empty()) Line(indent, name, handler);
          break;
        }
        case TPropKind::Component: {
          const TObject* ref = p.GetObject(obj);
          std::string refName = ref ? ReferenceName(static_cast<const TComponent*>(ref)) : std::string();
          if (!refName.empty()) Line(indent, name, refName);
          break;
        }
        default:
          // With a declared default of 0 and a constructor that sets 5, both 0 and 5 are written:
          // 5 differs from the default, 0 from the prototype. If the constructor leaves 0, a 0 is
          // omitted.
          if (!p.IsDefault(obj) || (proto && !SameValue(p, obj, *proto))) WriteValue(indent, name, p, obj);
          break;
      }
    }
  }

  // Builds the path from the root's level down. If the root owns Frame1 and Frame1 owns Button1,
  // the result is Frame1.Button1. An unnamed component or owner on the way gives an empty result,
  // and the caller then leaves the property out.
  std::string ReferenceName(const TComponent* ref) const {
    if (ref->Name().empty()) return {};
    if (ref == root_ || ref->Owner() == root_ || !ref->Owner()) return ref->Name();
    std::string name = ref->Name();
    for (const TComponent* o = ref->Owner(); o && o != root_; o = o->Owner()) {
      if (o->Name().empty()) return {};
      name = o->Name() + "." + name;
    }
    return name;
  }

  void Line(int indent, const std::string& name, const std::string& value) {
    out_ += Indent(indent) + name + " = " + value + "\n";
  }

  void WriteValue(int indent, const std::string& name, const TPropInfo& p, const TObject& obj) {
    switch (p.Kind) {
      case TPropKind::Integer: {
        std::int64_t v = p.GetOrd(obj);
        std::optional<std::string> ident;
        if (p.Idents && p.Idents->ToIdent) ident = p.Idents->ToIdent(v);
        Line(indent, name, ident ? *ident : std::to_string(v));
        return;
      }
      case TPropKind::Boolean:
        Line(indent, name, p.GetOrd(obj) ? "True" : "False");
        return;
      case TPropKind::Enumeration: {
        std::int64_t v = p.GetOrd(obj);
        std::string ident = p.Enum->NameOf(v);
        if (ident.empty())
          throw EWriteError("value " + std::to_string(v) + " of '" + name + "' is not a " + p.Enum->TypeName);
        Line(indent, name, ident);
        return;
      }
      case TPropKind::Set: {
        auto mask = static_cast<std::uint64_t>(p.GetOrd(obj));
        std::string text = "[";
        // Bit i stands for the enumeration value i, so a mask of 5 writes the names of values 0
        // and 2, and a mask of 0 writes [].
        for (int i = 0; i < 64; ++i) {
          if (!(mask & (std::uint64_t{1} << i))) continue;
          std::string ident = p.Enum->NameOf(i);
          if (ident.empty())
            throw EWriteError("set '" + name + "' holds " + std::to_string(i) + ", not a " +
                              p.Enum->TypeName);
          if (text.size() > 1) text += ", ";
          text += ident;
        }
        Line(indent, name, text + "]");
        return;
      }
      case TPropKind::Color: {
        auto v = static_cast<std::int32_t>(p.GetOrd(obj));
        const TIdentMap& names = ColorIdentMap();
        std::optional<std::string> ident;
        if (names.ToIdent) ident = names.ToIdent(v);
        if (!ident) {
          char buf[16];
          // Going through uint32 keeps negative colours at eight digits: -1 becomes $FFFFFFFF and
          // 255 becomes $000000FF.
          std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(static_cast<std::uint32_t>(v)));
          ident = buf;
        }
        Line(indent, name, *ident);
        return;
      }
      case TPropKind::Float: {
        double v = p.GetFloat(obj);
        if (!std::isfinite(v)) throw EWriteError("'" + name + "' is not a finite number");
        char buf[64];
        // Gives the shortest digits that read back to the same double, with a point in any locale.
        // It adds no terminator, so the end comes from res.ptr.
        auto res = std::to_chars(buf, buf + sizeof buf, v);
        Line(indent, name, std::string(buf, res.ptr));
        return;
      }
      case TPropKind::String:
        WriteString(indent, name, p.GetString(obj));
        return;
      case TPropKind::StringList: {
        std::vector<std::string> lines = p.GetStrings(obj);
        out_ += Indent(indent) + name + " = (";
        for (const std::string& s : lines) out_ += "\n" + Indent(indent + 2) + QuotePiece(s);
        out_ += ")\n";
        return;
      }
      case TPropKind::Binary: {
        std::vector<std::uint8_t> bytes = p.GetBytes(obj);
        static const char kHex[] = "0123456789ABCDEF";
        out_ += Indent(indent) + name + " = {";
        for (std::size_t i = 0; i < bytes.size(); ++i) {
          // Breaks before bytes 0, 32, 64 and so on; an empty value stays {} on one line.
          if (i % (kHexPerLine / 2) == 0) out_ += "\n" + Indent(indent + 2);
          out_ += kHex[bytes[i] >> 4];
          out_ += kHex[bytes[i] & 15];
        }
        out_ += "}\n";
        return;
      }
      default:
        return;
    }
  }

  // Long strings are split into pieces joined with '+', one per line.
  void WriteString(int indent, const std::string& name, const std::string& s) {
    if (s.size() <= kStringChunk) {
      Line(indent, name, QuotePiece(s));
      return;
    }
    out_ += Indent(indent) + name + " = ";
    std::size_t pos = 0;
    while (pos < s.size()) {
      std::size_t len = std::min(kStringChunk, s.size() - pos);
      // Do not cut a UTF-8 sequence; the pieces are joined again on reading
      // either way, but whole characters read better.
      while (len > 1 && pos + len < s.size() && (static_cast<unsigned char>(s[pos + len]) & 0xC0) == 0x80)
        --len;
      out_ += '\n';
      out_ += Indent(indent + 2);
      out_ += QuotePiece(std::string_view(s).substr(pos, len));
      pos += len;
      // The + goes only between pieces: 150 ASCII bytes give pieces of 64, 64 and 22, the last
      // without one.
      if (pos < s.size()) out_ += " +";
    }
    out_ += "\n";
  }

  TComponent* root_;
  std::map<const TClassInfo*, std::unique_ptr<TComponent>> prototypes_;
  std::string out_;
};

}  // namespace

std::string WriteComponentText(TComponent* root) {
  if (!root) throw EWriteError("no component to write");
  return TWriter(root).Write();
}

std::string WriteComponentsText(TComponent* root, const std::vector<TComponent*>& components) {
  if (!root) throw EWriteError("no component to write");
  // The whole list is checked before anything is written.
  for (TComponent* c : components)
    if (!c) throw EWriteError("no component to write");
  return TWriter(root).Write(components);
}

void WriteComponentFile(TComponent* root, const std::string& path) {
  // The text is complete before the file is opened and truncated, so a component that cannot be
  // written leaves an existing file as it was.
  std::string text = WriteComponentText(root);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw EWriteError(path + ": cannot create the file");
  out << text;
  // Closing flushes the buffer, so a write that fails only then still shows in the check below.
  out.close();
  if (!out) throw EWriteError(path + ": cannot write the file");
}

}  // namespace zuvovez
