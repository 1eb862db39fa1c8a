// The root of the framework's class tree.
#pragma once

#include <functional>
#include <string>

namespace zuvovez {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  // The class name without namespace ("TZyMeter"), as form files and error
  // messages use it.
  virtual std::string ClassName() const;
};

// Events are std::functions with the sender first.
using TNotifyEvent = std::function<void(TObject* sender)>;

}  // namespace zuvovez
