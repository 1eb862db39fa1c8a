/*
 * Walks the property table of the part's class and passes declared ordinal defaults through the
 * property setters, so whatever a setter does besides storing happens here too.
 */
#include "zuvovez/foundation/ZyOwnedPart.h"

#include "zuvovez/host/core/TypeInfo.h"

namespace zuvovez {

void ZyApplyDeclaredDefaults(TPersistent& part) {
  const TClassInfo* info = ClassInfoOf(&part);
  if (!info) return;
  for (const TPropInfo& p : info->Properties()) {
    // Properties skipped here keep their constructor values.
    if (!p.HasDefault || !p.SetOrd) continue;
    switch (p.Kind) {
      case TPropKind::Integer:
      case TPropKind::Boolean:
      case TPropKind::Enumeration:
      case TPropKind::Set:
      case TPropKind::Color:
        p.SetOrd(part, p.DefaultOrd);
        break;
      default:
        break;
    }
  }
}

}  // namespace zuvovez
