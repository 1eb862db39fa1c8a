// Creates one registered component class chosen by the input, sets any of
// its published properties to any value the input spells out, then paints
// it at several sizes and ticks the clock. A setter may refuse a value with
// the framework's error; it must never hang, crash or overflow.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "zuvovez/host/core/TypeInfo.h"

using namespace zuvovez;

namespace {

// Reads the input front to back; past its end every read gives zeros.
class TInput {
 public:
  TInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool More() const { return pos_ < size_; }
  std::uint64_t Bits(int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | (pos_ < size_ ? data_[pos_++] : 0);
    return v;
  }
  std::string Text() {
    const std::size_t n = std::min<std::size_t>(Bits(1) % 40, size_ - std::min(pos_, size_));
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Any value of the property's C++ type: the range ends and their neighbours
// come up often, since that is where arithmetic breaks.
std::int64_t Ordinal(TInput& in, const TPropInfo& p) {
  const std::uint64_t raw = in.Bits(8);
  const std::int64_t lo = p.MinValue, hi = p.MaxValue;
  switch (raw & 7) {
    case 0:
      return lo;
    case 1:
      return hi;
    case 2:
      return lo + static_cast<std::int64_t>((raw >> 3) & 3);
    case 3:
      return hi - static_cast<std::int64_t>((raw >> 3) & 3);
    case 4:
      return std::clamp<std::int64_t>(static_cast<std::int8_t>(raw >> 8), lo, hi);
    default: {
      const std::int64_t v = static_cast<std::int64_t>(raw >> 3);
      if (lo == INT64_MIN && hi == INT64_MAX) return static_cast<std::int64_t>(raw);
      const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
      return span == 0 ? v
                       : static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) +
                                                   static_cast<std::uint64_t>(v) % span);
    }
  }
}

void SetAny(TInput& in, const TPropInfo& p, TComponent& c) {
  switch (p.Kind) {
    case TPropKind::Integer:
    case TPropKind::Color:
      if (p.SetOrd) p.SetOrd(c, Ordinal(in, p));
      break;
    case TPropKind::Boolean:
      if (p.SetOrd) p.SetOrd(c, in.Bits(1) & 1);
      break;
    case TPropKind::Enumeration:
      if (p.SetOrd && p.Enum && !p.Enum->Names.empty())
        p.SetOrd(c, static_cast<std::int64_t>(in.Bits(1) % p.Enum->Names.size()));
      break;
    case TPropKind::Set:
      if (p.SetOrd && p.Enum) {
        const std::size_t n = std::min<std::size_t>(p.Enum->Names.size(), 63);
        p.SetOrd(c, static_cast<std::int64_t>(in.Bits(8) & ((std::uint64_t(1) << n) - 1)));
      }
      break;
    case TPropKind::Float:
      if (p.SetFloat) {
        const std::uint64_t bits = in.Bits(8);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        p.SetFloat(c, v);
      }
      break;
    case TPropKind::String:
      if (p.SetString) p.SetString(c, in.Text());
      break;
    case TPropKind::StringList:
      if (p.SetStrings) p.SetStrings(c, {in.Text(), in.Text()});
      break;
    default:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartHeadless();
  static const std::vector<const TClassInfo*> classes = [] {
    std::vector<const TClassInfo*> v;
    for (const TClassInfo* cls : RegisteredClasses())
      if (cls->IsComponentClass() && cls->CanCreate()) v.push_back(cls);
    return v;
  }();
  if (classes.empty()) return 0;
  TInput in(data, size);
  const TClassInfo* cls = classes[in.Bits(1) % classes.size()];
  TForm form(nullptr);
  form.SetBounds(0, 0, 320, 240);
  TComponent* c = nullptr;
  try {
    c = cls->Create(&form);
    if (c != &form && c->HasParent()) c->SetParentComponent(&form);
  } catch (const Exception&) {
    return 0;
  }
  TComponentRef<TComponent> alive(c);
  const std::vector<TPropInfo>& props = cls->Properties();
  for (int step = 0; step < 24 && in.More() && alive && !props.empty(); ++step) {
    const TPropInfo& p = props[in.Bits(1) % props.size()];
    if (!p.Published) continue;
    try {
      SetAny(in, p, *c);
    } catch (const Exception&) {
    }
  }
  if (!alive) return 0;
  fuzz::Exercise(form, c,
                 {{0, 0}, {1, 1}, {static_cast<int>(in.Bits(1)), static_cast<int>(in.Bits(1))}, {300, 7}});
  return 0;
}
