// Reads arbitrary text as a form file over every registered class of the
// library, then shows, paints and ticks what was read. Rejected text is the
// common case; a crash, a leak, a sanitizer report or a hang is a finding.
#include <cstdint>
#include <memory>
#include <string_view>

#include "FuzzSupport.h"
#include "zuvovez/host/streaming/FormReader.h"

using namespace zuvovez;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartHeadless();
  TReaderOptions options;
  options.FileName = "fuzz";
  options.UnresolvedEvents = TUnresolvedEvents::KeepName;
  options.MaxStringLength = 1 << 12;
  options.MaxBinaryLength = 1 << 16;
  std::unique_ptr<TComponent> root;
  try {
    root.reset(
        ReadComponentText(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, options));
  } catch (const Exception&) {
    return 0;
  }
  if (auto* read = dynamic_cast<TForm*>(root.get())) {
    fuzz::Exercise(*read, nullptr, {});
    return 0;
  }
  // Anything else lies on a form as it would in an application.
  TForm form(nullptr);
  TComponent* c = root.release();
  try {
    form.InsertComponent(c);
    if (c->HasParent()) c->SetParentComponent(&form);
  } catch (const Exception&) {
    if (c->Owner() != &form) delete c;
    return 0;
  }
  fuzz::Exercise(form, c, {{1, 1}, {37, 23}});
  return 0;
}
