// Resolves font descriptions (TFont) to faces: the library's alias rules for
// classic user-interface names, fontconfig for everything else (its own
// aliases map "Arial", "Times New Roman" and "Courier New" to their
// metric-compatible faces), FreeType to load them, and the built-in bitmap
// face when nothing can be found or loaded. Faces are cached, so each font
// is looked up and each glyph rendered once.
//
// The engine belongs to the user-interface thread, like all drawing.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "zuvovez/host/graphics/Font.h"
#include "zuvovez/host/text/FaceRequest.h"
#include "zuvovez/host/text/FontFace.h"

namespace zuvovez {

class TFontEngine {
 public:
  static TFontEngine& Instance();
  ~TFontEngine();

  // The face for a font; never null (the built-in face stands in for any
  // font that cannot be found or loaded).
  std::shared_ptr<TFontFace> Face(const TFont& font);
  std::shared_ptr<TFontFace> Face(const TFaceRequest& request);

  // The families asked of fontconfig for a name, best first: the library's
  // own substitutes for classic names that fontconfig knows nothing of
  // ("MS Sans Serif", "Tahoma", "System", ...), else the name itself; then
  // the generic family for the pitch.
  static std::vector<std::string> CandidateFamilies(const std::string& name, TFontPitch pitch);

  // With system fonts disabled every font resolves to the built-in face, as
  // on a machine without fonts. Starts enabled unless the environment
  // variable ZUVOVEZ_FONTS is "builtin". Changing it empties the cache.
  void SetSystemFontsEnabled(bool enabled);
  bool SystemFontsEnabled() const { return systemFonts_; }

  // Drops every cached face and glyph (faces still in use stay alive until
  // their last user lets go).
  void ClearCache();
  std::size_t CachedFaceCount() const { return lru_.size(); }
  static constexpr std::size_t kMaxFaces = 32;

 private:
  TFontEngine();
  std::shared_ptr<TFontFace> Create(const TFaceRequest& request);
  std::shared_ptr<TFontFace> CreateSystem(const TFaceRequest& request);

  struct Entry {
    TFaceRequest Request;
    std::shared_ptr<TFontFace> Face;
  };
  using Lru = std::list<Entry>;

  bool systemFonts_ = true;
  bool fontconfigReady_ = false;
  void* monoLibrary_ = nullptr;  // FT_Library with the classic hinting engine
  void* greyLibrary_ = nullptr;  // FT_Library for antialiased faces
  Lru lru_;                      // most recently used first
  std::unordered_map<std::string, Lru::iterator> index_;
  TFaceRequest lastRequest_;
  std::shared_ptr<TFontFace> lastFace_;
};

}  // namespace zuvovez
