// Runs the form reader over arbitrary bytes. The test components of the
// streaming tests are registered, so that every property kind, nesting,
// references, events and a failing Loaded are reachable. Besides crashes,
// leaks and hangs it checks two properties of every accepted form: no
// component outlives the read, and what the writer makes of it reads back to
// the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "StreamTestClasses.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"

using namespace zuvovez;
using namespace zuvovez::streamtest;

namespace {

const TEventHandlers& Handlers() {
  static TEventHandlers handlers = [] {
    TEventHandlers h;
    h.Add<TNotifyEvent>("Changed", [](TObject*) {});
    h.Add<TMoveEvent>("Moved", [](TObject*, int) {});
    return h;
  }();
  return handlers;
}

// Inline frames own their nested objects, which the writer does not store
// under the root; such forms are not expected to round-trip.
bool OwnsOnlyDirectly(TComponent* root) {
  for (int i = 0; i < root->ComponentCount(); ++i)
    if (root->Components(i)->ComponentCount() > 0) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RegisterStreamTestClasses();
  Log().clear();
  TReaderOptions options;
  options.FileName = "fuzz";
  options.Handlers = &Handlers();
  options.MaxStringLength = 1 << 16;
  options.MaxBinaryLength = 1 << 16;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    std::unique_ptr<TComponent> root(ReadComponentText(text, nullptr, options));
    if (OwnsOnlyDirectly(root.get())) {
      std::string written = WriteComponentText(root.get());
      std::unique_ptr<TComponent> again(ReadComponentText(written, nullptr, options));
      std::string rewritten = WriteComponentText(again.get());
      if (rewritten != written) {
        std::fprintf(stderr, "round trip changed the form:\n--- written\n%s--- read back and written\n%s",
                     written.c_str(), rewritten.c_str());
        std::abort();
      }
    }
  } catch (const EReadError&) {
    // Rejected input is the common case.
  }
  Log().clear();
  if (LiveCount() != 0) {
    std::fprintf(stderr, "%d components outlived the read\n", LiveCount());
    std::abort();
  }
  return 0;
}
