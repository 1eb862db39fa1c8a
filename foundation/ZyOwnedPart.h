// Owned parts: the palette or bevel a component holds and publishes.
//
// A component whose part starts with other values than the part class's own
// declares a class for it, one per owner, and publishes that class with the
// starting values as its stored defaults:
//
//   class TZyLedPalette : public TZyPalette {};   // in the component's .cpp
//   Publish<TZyLedPalette>("TZyLedPalette", "TZyPalette").Republish({{"Low", clMaroon}, {"High", clRed}});
//
// and creates it with ZyMakePart, which gives the new part exactly those
// declared defaults and wires its OnChange to the owner:
//
//   palette_ = ZyMakePart<TZyLedPalette>([this](TObject* s) { PaletteModified(s); });
//
// The starting values are then written once, in the table: a form stores
// exactly what differs from a new component's part, and a value set back to
// the part class's own default is stored and comes back.
#pragma once

#include <memory>
#include <utility>

#include "zuvovez/host/core/Persistent.h"

namespace zuvovez {

// Sets every published ordinal property of part (integers, Booleans,
// enumerations, sets, colours) that has a declared default to it, as the
// class that describes part declares them.
void ZyApplyDeclaredDefaults(TPersistent& part);

// Creates a part of class Part with its declared defaults and then sets its
// OnChange to onChange; applying the defaults notifies nobody.
template <typename Part, typename Handler>
std::unique_ptr<Part> ZyMakePart(Handler&& onChange) {
  auto part = std::make_unique<Part>();
  ZyApplyDeclaredDefaults(*part);
  part->OnChange = std::forward<Handler>(onChange);
  return part;
}

}  // namespace zuvovez
