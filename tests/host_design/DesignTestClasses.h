// Small classes for the design-time tests: a component holding an owned
// two-colour part, a descendant of it, a descendant of the part, and an
// abstract component class.
#pragma once

#include <cstdint>
#include <memory>

#include "zuvovez/host/core/Component.h"

namespace zuvovez::designtest {

class TSwatchPart : public TPersistent {
 public:
  std::int32_t Low() const { return low_; }
  void SetLow(std::int32_t v) { low_ = v; }
  std::int32_t High() const { return high_; }
  void SetHigh(std::int32_t v) { high_ = v; }

 private:
  std::int32_t low_ = 0x008000;
  std::int32_t high_ = 0x00FF00;
};

class TFancySwatchPart : public TSwatchPart {};

class TWidget : public TComponent {
 public:
  explicit TWidget(TComponent* owner) : TComponent(owner), part_(std::make_unique<TSwatchPart>()) {}
  int Size() const { return size_; }
  void SetSize(int v) { size_ = v; }
  TSwatchPart* Part() const { return part_.get(); }
  TFancySwatchPart* Spare() const { return spare_.get(); }

 private:
  int size_ = 3;
  std::unique_ptr<TSwatchPart> part_;
  std::unique_ptr<TFancySwatchPart> spare_ = std::make_unique<TFancySwatchPart>();
};

class TBigWidget : public TWidget {
 public:
  using TWidget::TWidget;
};

class TAbstractWidget : public TComponent {
 public:
  using TComponent::TComponent;
  virtual void Shape() = 0;
};

// Registers the classes (once) with the class registry.
void RegisterDesignTestClasses();

}  // namespace zuvovez::designtest
