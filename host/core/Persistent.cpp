/*
 * Copies by double dispatch: Assign passes the work to the source's AssignTo, and the base
 * AssignTo raises EConvertError when nothing overrides it.
 */
#include "zuvovez/host/core/Persistent.h"

#include "zuvovez/host/core/Exceptions.h"

namespace zuvovez {

void TPersistent::Assign(const TPersistent* source) {
  if (source) {
    source->AssignTo(this);
    return;
  }
  throw EConvertError("Cannot assign a nil to a " + ClassName());
}

void TPersistent::AssignTo(TPersistent* dest) const {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " + dest->ClassName());
}

}  // namespace zuvovez
