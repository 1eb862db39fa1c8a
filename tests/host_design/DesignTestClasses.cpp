/*
 * Publishes the small design test classes, a base ahead of its descendants. The defaults repeat
 * the members' initial values, so the two must be changed together.
 */
#include "DesignTestClasses.h"

#include "zuvovez/host/core/ClassBuilder.h"

namespace zuvovez::designtest {

void RegisterDesignTestClasses() {
  // The static's initializer runs on the first call only, so later fixtures do not publish the
  // names again.
  static const bool done = [] {
    Publish<TSwatchPart>("TSwatchPart", "TPersistent")
        .Color("Low", &TSwatchPart::Low, &TSwatchPart::SetLow, 0x008000)
        .Color("High", &TSwatchPart::High, &TSwatchPart::SetHigh, 0x00FF00);
    Publish<TFancySwatchPart>("TFancySwatchPart", "TSwatchPart");
    Publish<TWidget>("TWidget", "TComponent")
        .Int("Size", &TWidget::Size, &TWidget::SetSize, 3)
        .Object("Part", &TWidget::Part)
        .Object("Spare", &TWidget::Spare);
    Publish<TBigWidget>("TBigWidget", "TWidget");
    Publish<TAbstractWidget>("TAbstractWidget", "TComponent");
    return true;
  }();
  (void)done;
}

}  // namespace zuvovez::designtest
