// Parses arbitrary text as a resource image file. A mistake raises
// TResourceError naming the file and line; nothing may read past the text.
#include <cstdint>
#include <string>

#include "resources/compiler/ResourceParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    zuvovez::rc::ParseResourceText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.zyimg");
  } catch (const zuvovez::rc::TResourceError&) {
  }
  return 0;
}
