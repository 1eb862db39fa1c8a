// Objects that can be assigned to one another and streamed.
#pragma once

#include "zuvovez/host/core/Object.h"

namespace zuvovez {

class TPersistent : public TObject {
 public:
  // Copies Source into this object. The base version asks Source to assign
  // itself to this (AssignTo) and fails with EConvertError
  // "Cannot assign a <Source class> to a <this class>" when neither side knows
  // how (a null Source reads "nil").
  virtual void Assign(const TPersistent* source);

 protected:
  virtual void AssignTo(TPersistent* dest) const;
};

}  // namespace zuvovez
