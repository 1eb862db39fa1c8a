/*
 * Finds built-in images by binary search, which works only while the table from BuiltinResources
 * is sorted in the order CompareNoCase defines.
 */
#include "zuvovez/host/graphics/Resources.h"

#include <algorithm>

namespace zuvovez {

namespace {

unsigned char Upper(char c) {
  // Unsigned, so bytes above 127 sort after the ASCII letters.
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

// Orders names as the resource compiler sorts them: byte-wise on the
// upper-case form.
int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char ca = Upper(a[i]), cb = Upper(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // With an equal common part the shorter name comes first: "NUM1" before "NUM13x24".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

const TResourceImage* FindResource(std::string_view name) {
  const std::span<const TResourceImage> all = BuiltinResources();
  auto it = std::lower_bound(all.begin(), all.end(), name, [](const TResourceImage& r, std::string_view n) {
    return CompareNoCase(r.Name, n) < 0;
  });
  // lower_bound stops at the first name not less than the wanted one, which may be a different
  // name or the end.
  if (it != all.end() && CompareNoCase(it->Name, name) == 0) return &*it;
  return nullptr;
}

}  // namespace zuvovez
