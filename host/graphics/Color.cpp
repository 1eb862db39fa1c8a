#include "zuvovez/host/graphics/Color.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace zuvovez {

namespace {

// The classic grey scheme of the desktop, indexed by system colour index.
constexpr TSysColorScheme kClassic = {
    0xC0C0C0,  // COLOR_SCROLLBAR
    0x808000,  // COLOR_BACKGROUND (teal desktop)
    0x800000,  // COLOR_ACTIVECAPTION
    0x808080,  // COLOR_INACTIVECAPTION
    0xC0C0C0,  // COLOR_MENU
    0xFFFFFF,  // COLOR_WINDOW
    0x000000,  // COLOR_WINDOWFRAME
    0x000000,  // COLOR_MENUTEXT
    0x000000,  // COLOR_WINDOWTEXT
    0xFFFFFF,  // COLOR_CAPTIONTEXT
    0xC0C0C0,  // COLOR_ACTIVEBORDER
    0xC0C0C0,  // COLOR_INACTIVEBORDER
    0x808080,  // COLOR_APPWORKSPACE
    0x800000,  // COLOR_HIGHLIGHT
    0xFFFFFF,  // COLOR_HIGHLIGHTTEXT
    0xC0C0C0,  // COLOR_BTNFACE
    0x808080,  // COLOR_BTNSHADOW
    0x808080,  // COLOR_GRAYTEXT
    0x000000,  // COLOR_BTNTEXT
    0xC0C0C0,  // COLOR_INACTIVECAPTIONTEXT
    0xFFFFFF,  // COLOR_BTNHIGHLIGHT
    0x000000,  // COLOR_3DDKSHADOW
    0xDFDFDF,  // COLOR_3DLIGHT
    0x000000,  // COLOR_INFOTEXT
    0xE1FFFF,  // COLOR_INFOBK
    0xB5B5B5,  // index 25 has no name; classic desktops report a light grey
    0x800000,  // COLOR_HOTLIGHT
    0xD08410,  // COLOR_GRADIENTACTIVECAPTION
    0xB5B5B5,  // COLOR_GRADIENTINACTIVECAPTION
    0x800000,  // COLOR_MENUHILIGHT
    0xC0C0C0,  // COLOR_MENUBAR
};

TSysColorScheme g_scheme = kClassic;

struct NamedColor {
  TColor Value;
  const char* Name;
};

// Names in the order ColorToIdent prefers them: of two names with the same
// value the first wins (clGray before clDkGray, clSilver before clLtGray).
constexpr NamedColor kNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

const TSysColorScheme& ClassicSysColors() {
  return kClassic;
}

TColor GetSysColor(int index) {
  if (index < 0 || index >= kSysColorCount) return clBlack;
  return g_scheme[static_cast<std::size_t>(index)];
}

void SetSysColors(const TSysColorScheme& scheme) {
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    // A scheme entry must itself be an RGB value; anything else would make
    // system colours resolve to system colours.
    g_scheme[i] = scheme[i] & 0xFFFFFF;
  }
}

TColor ColorToRGB(TColor c) {
  if (IsSystemColor(c)) return GetSysColor(c & 0xFF);
  if (c == clNone || c == clDefault) return clBlack;
  return c & 0xFFFFFF;
}

std::optional<std::string> ColorToIdent(TColor c) {
  for (const auto& n : kNames) {
    if (n.Value == c) return std::string(n.Name);
  }
  return std::nullopt;
}

std::optional<TColor> IdentToColor(const std::string& name) {
  for (const auto& n : kNames) {
    if (SameText(name, n.Name)) return n.Value;
  }
  return std::nullopt;
}

std::string ColorToString(TColor c) {
  if (auto ident = ColorToIdent(c)) return *ident;
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%.8X", static_cast<unsigned>(c));
  return buf;
}

std::optional<TColor> StringToColor(const std::string& s) {
  if (auto c = IdentToColor(s)) return c;
  if (s.empty()) return std::nullopt;
  const char* begin = s.c_str();
  char* end = nullptr;
  long long v = 0;
  if (s[0] == '$') {
    if (s.size() < 2 || s.size() > 9 || !std::isxdigit(static_cast<unsigned char>(s[1]))) return std::nullopt;
    v = std::strtoll(begin + 1, &end, 16);
  } else {
    v = std::strtoll(begin, &end, 10);
    if (end == begin || v < INT32_MIN || v > UINT32_MAX) return std::nullopt;
  }
  if (*end != '\0') return std::nullopt;
  return static_cast<TColor>(static_cast<std::uint32_t>(v));
}

}  // namespace zuvovez
