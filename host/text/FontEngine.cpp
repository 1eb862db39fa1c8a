/*
 * Turns a font description into a shared face in widening steps: the last face handed out, then a
 * least-recently-used list indexed by string key, then a new face from fontconfig and FreeType, or
 * the built-in one if that yields nothing. The last face, the list and the index describe one
 * cache, so code that drops entries has to keep them in step. The constructor prepares two
 * FreeType libraries and fontconfig; if one fails to start, requests that need it get the built-in
 * face.
 */
#include "zuvovez/host/text/FontEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "zuvovez/host/text/BuiltinFace.h"
#include "zuvovez/host/text/FreeTypeFace.h"

namespace zuvovez {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A name of nothing but blanks becomes empty, which CandidateFamilies treats as a request for the
// default sans list.
std::string Trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Substitutes for the classic user-interface fonts that have no metric
// alias in fontconfig. The first installed family of each list wins.
struct Alias {
  // Must be lower case without outer blanks, because it is compared with a trimmed, lowered name.
  const char* Name;
  // Ends with nullptr, where CandidateFamilies stops copying.
  const char* const* Families;
};
const char* const kSans[] = {"Liberation Sans", "Arimo", "DejaVu Sans", "sans-serif", nullptr};
const char* const kWideSans[] = {"DejaVu Sans", "Liberation Sans", "sans-serif", nullptr};
const char* const kNarrowSans[] = {"Liberation Sans Narrow", "Liberation Sans", "sans-serif", nullptr};
const char* const kSerif[] = {"Liberation Serif", "Tinos", "DejaVu Serif", "serif", nullptr};
const char* const kMono[] = {"Liberation Mono", "Cousine", "DejaVu Sans Mono", "monospace", nullptr};
const Alias kAliases[] = {
    {"ms sans serif", kSans},
    {"microsoft sans serif", kSans},
    {"ms shell dlg", kSans},
    {"ms shell dlg 2", kSans},
    {"tahoma", kSans},
    {"segoe ui", kSans},
    {"system", kSans},
    {"small fonts", kSans},
    {"default", kSans},
    {"arial unicode ms", kSans},
    {"lucida sans unicode", kSans},
    {"trebuchet ms", kSans},
    {"verdana", kWideSans},
    {"arial narrow", kNarrowSans},
    {"ms serif", kSerif},
    {"georgia", kSerif},
    {"book antiqua", kSerif},
    {"palatino linotype", kSerif},
    {"garamond", kSerif},
    {"century schoolbook", kSerif},
    {"fixedsys", kMono},
    {"terminal", kMono},
    {"courier", kMono},
    {"lucida console", kMono},
    {"consolas", kMono},
    {"ms gothic", kMono},
};

// Has to cover every field of the request, or two different fonts would share a face. Names
// differing only in case share a key. The four styles are summed into one character: bold and
// underline give 1 + 4, so '5', and all four give 15, so '?'.
std::string CacheKey(const TFaceRequest& r) {
  std::string key = Lower(r.Name);
  key += '|';
  key += std::to_string(r.Height);
  key += '|';
  key += static_cast<char>('0' + (r.Bold ? 1 : 0) + (r.Italic ? 2 : 0) + (r.Underline ? 4 : 0) +
                           (r.StrikeOut ? 8 : 0));
  key += static_cast<char>('0' + static_cast<int>(r.Pitch));
  key += r.Antialiased ? 'a' : 'm';
  return key;
}

}  // namespace

TFontEngine& TFontEngine::Instance() {
  static TFontEngine engine;
  return engine;
}

TFontEngine::TFontEngine() {
  const char* env = std::getenv("ZUVOVEZ_FONTS");
  systemFonts_ = !(env && Lower(env) == "builtin");
  // The interpreter version is set on a whole library, so monochrome and greyscale faces each get
  // their own.
  FT_Library mono = nullptr, grey = nullptr;
  if (FT_Init_FreeType(&mono) == 0) {
    // The classic TrueType interpreter hints monochrome text the way the
    // classic Windows rasteriser does: stems snapped to whole pixels.
    FT_UInt version = TT_INTERPRETER_VERSION_35;
    // The result is ignored: if the property is refused, the library keeps its default interpreter
    // and remains usable.
    FT_Property_Set(mono, "truetype", "interpreter-version", &version);
    monoLibrary_ = mono;
  }
  if (FT_Init_FreeType(&grey) == 0) greyLibrary_ = grey;
  fontconfigReady_ = FcInit() == FcTrue;
}

TFontEngine::~TFontEngine() {
  // Faces go before the libraries: one that nobody else holds frees its FT_Face here, which needs
  // its library still alive.
  lastFace_.reset();
  index_.clear();
  lru_.clear();
  if (monoLibrary_) FT_Done_FreeType(static_cast<FT_Library>(monoLibrary_));
  if (greyLibrary_) FT_Done_FreeType(static_cast<FT_Library>(greyLibrary_));
  // Hands fontconfig's configuration and caches back at exit, so that leak
  // checkers see a clean process.
  if (fontconfigReady_) FcFini();
}

// "Tahoma" yields the four kSans entries and, with fixed pitch, "monospace" after them; an unknown
// "Foo" with default pitch yields "Foo", "sans-serif".
std::vector<std::string> TFontEngine::CandidateFamilies(const std::string& name, TFontPitch pitch) {
  std::vector<std::string> out;
  const std::string trimmed = Trimmed(name);
  const std::string key = Lower(trimmed);
  const char* const* families = nullptr;
  for (const Alias& a : kAliases) {
    if (key == a.Name) families = a.Families;
  }
  if (key.empty()) families = kSans;
  if (families) {
    for (const char* const* f = families; *f; ++f) out.emplace_back(*f);
  } else {
    out.push_back(trimmed);
  }
  const char* generic = pitch == fpFixed ? "monospace" : "sans-serif";
  if (std::find(out.begin(), out.end(), generic) == out.end()) out.emplace_back(generic);
  return out;
}

void TFontEngine::SetSystemFontsEnabled(bool enabled) {
  if (enabled == systemFonts_) return;
  systemFonts_ = enabled;
  // Cached faces were chosen under the old setting and would otherwise still be returned.
  ClearCache();
}

void TFontEngine::ClearCache() {
  lastFace_.reset();
  lastRequest_ = TFaceRequest{};
  index_.clear();
  lru_.clear();
}

std::shared_ptr<TFontFace> TFontEngine::Face(const TFont& font) {
  if (lastFace_ && lastRequest_.Matches(font)) return lastFace_;
  return Face(TFaceRequest::From(font));
}

std::shared_ptr<TFontFace> TFontEngine::Face(const TFaceRequest& request) {
  if (lastFace_ && lastRequest_ == request) return lastFace_;
  const std::string key = CacheKey(request);
  auto it = index_.find(key);
  if (it != index_.end()) {
    // Splicing relinks the node without invalidating iterators, so the one in index_ stays good.
    lru_.splice(lru_.begin(), lru_, it->second);
  } else {
    lru_.push_front(Entry{request, Create(request)});
    index_[key] = lru_.begin();
    while (lru_.size() > kMaxFaces) {
      // The index entry goes first, since its key is rebuilt from the node about to be freed. The
      // new face is at the front and so is never the one evicted.
      index_.erase(CacheKey(lru_.back().Request));
      lru_.pop_back();
    }
  }
  // Stored on a hit too, as the request may spell the same name in another case.
  lastRequest_ = request;
  lastFace_ = lru_.front().Face;
  return lastFace_;
}

std::shared_ptr<TFontFace> TFontEngine::Create(const TFaceRequest& request) {
  if (systemFonts_) {
    if (auto face = CreateSystem(request)) return face;
  }
  return std::make_shared<TBuiltinFace>(request.Height, request.Bold, request.Italic, request.Underline,
                                        request.StrikeOut);
}

std::shared_ptr<TFontFace> TFontEngine::CreateSystem(const TFaceRequest& request) {
  void* library = request.Antialiased ? greyLibrary_ : monoLibrary_;
  if (!fontconfigReady_ || !library) return nullptr;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return nullptr;
  // Order matters: fontconfig prefers families added earlier.
  for (const std::string& family : CandidateFamilies(request.Name, request.Pitch))
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, request.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, request.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  if (request.Pitch == fpFixed) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return nullptr;

  std::shared_ptr<TFontFace> face;
  // Points into the match pattern, as does family below, so the pattern is destroyed only after
  // Open has used them.
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcChar8* family = nullptr;
    FcPatternGetString(match, FC_FAMILY, 0, &family);
    face = TFreeTypeFace::Open(library, reinterpret_cast<const char*>(file), index,
                               family ? reinterpret_cast<const char*>(family) : "", request);
  }
  FcPatternDestroy(match);
  return face;
}

}  // namespace zuvovez
