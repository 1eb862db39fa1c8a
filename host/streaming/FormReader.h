// Reading text form files:
//
//   object Form1: TForm
//     Caption = 'Demo'
//     object Meter1: TZyMeter
//       Position = 40
//       Palette.Low = clRed
//       OnClick = Meter1Click
//     end
//   end
//
// The reader creates each component by class name (FindClass) with the root
// as owner and the enclosing object's component as parent
// (SetParentComponent), and puts all of them in the csLoading and csReading
// states. It sets the name, then applies the properties in file order
// through their setters. When the whole file has been read it resolves
// component references and event handler names, clears csReading, calls
// Loaded on every component in creation order (root first) and finally
// clears csLoading. `inherited` finds an existing component of that name
// instead of creating one; `inline` makes the component the owner of the
// objects nested in it.
//
// Every problem is an EReadError "<file>:<line>:<column>: <problem>"; an
// exception thrown by a setter or by Loaded is reported the same way. On
// any error everything the reader created is destroyed before the error
// leaves (a root read into with ReadRootComponent keeps the property values
// already applied to it).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "zuvovez/host/streaming/EventHandlers.h"

namespace zuvovez {

class TComponent;

// A root in the designing state (csDesigning) keeps the names of handlers
// it lacks whatever the option says: a designed form has no code behind it.
enum class TUnresolvedEvents {
  Error,    // an event naming a handler that Handlers does not have is an error
  KeepName  // the handler name is recorded on the component (written back) and the event stays empty
};

struct TReaderOptions {
  std::string FileName = "form";  // used in messages
  const TEventHandlers* Handlers = nullptr;
  TUnresolvedEvents UnresolvedEvents = TUnresolvedEvents::Error;
  // A component reference that names nothing in the file is looked up
  // among the components this one owns (a designer pasting into a form
  // lets the pasted ones refer to the form's); null: no such look-up.
  TComponent* References = nullptr;
  int MaxDepth = 64;  // nesting of objects, lists and collections
  std::size_t MaxStringLength = std::size_t{1} << 24;
  std::size_t MaxBinaryLength = std::size_t{1} << 26;
};

// Creates the root component of the file with the given owner (may be null)
// and everything in it. The caller owns the result unless owner does.
TComponent* ReadComponentText(std::string_view text, TComponent* owner, const TReaderOptions& options = {});
// Reads the file into an existing root, whose class must be the file's root
// class or derive from it.
void ReadRootComponentText(TComponent* root, std::string_view text, const TReaderOptions& options = {});
// The same from a file; FileName defaults to the path.
TComponent* ReadComponentFile(const std::string& path, TComponent* owner, TReaderOptions options = {});

}  // namespace zuvovez
