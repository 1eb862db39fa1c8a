// Small components with one property of every kind, used by the form reader
// and writer tests. Every setter and Loaded appends to a shared log, with the
// loading states the component had at that moment.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zuvovez/host/core/Component.h"

namespace zuvovez::streamtest {

std::vector<std::string>& Log();
int& LiveCount();  // components of these classes alive

enum TShape { shCircle, shSquare, shTriangle };
enum TSide { sdLeft, sdTop, sdRight, sdBottom };
using TSides = TSet<TSide, 4>;
using TMoveEvent = std::function<void(TObject* sender, int distance)>;

constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kLime = 0x00FF00;
constexpr std::int32_t kGreen = 0x008000;
constexpr std::int32_t kBtnFace = static_cast<std::int32_t>(0x8000000F);

// A sub-object with two colours and a nested sub-object.
class TTestPen : public TPersistent {
 public:
  int Width() const { return width_; }
  void SetWidth(int v);

 private:
  int width_ = 1;
};

class TTestPalette : public TPersistent {
 public:
  std::int32_t Low() const { return low_; }
  void SetLow(std::int32_t v);
  std::int32_t High() const { return high_; }
  void SetHigh(std::int32_t v);
  TTestPen* Pen() const { return const_cast<TTestPen*>(&pen_); }

 private:
  std::int32_t low_ = kGreen;
  std::int32_t high_ = kLime;
  TTestPen pen_;
};

class TTestItem : public TComponent {
 public:
  explicit TTestItem(TComponent* owner);
  ~TTestItem() override;

  int Count() const { return count_; }
  void SetCount(int v);
  bool Active() const { return active_; }
  void SetActive(bool v);
  TShape Shape() const { return shape_; }
  void SetShape(TShape v);
  TSides Sides() const { return sides_; }
  void SetSides(TSides v);
  std::int32_t Color() const { return color_; }
  void SetColor(std::int32_t v);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool v);
  double Ratio() const { return ratio_; }
  void SetRatio(double v);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  const std::vector<std::string>& Lines() const { return lines_; }
  void SetLines(const std::vector<std::string>& v);
  TTestPalette* Palette() const { return palette_.get(); }
  TTestItem* Partner() const { return partner_; }
  void SetPartner(TTestItem* v);
  const std::vector<std::uint8_t>& Data() const { return data_; }
  void SetData(const std::vector<std::uint8_t>& v);
  int Level(int index) const { return levels_[index]; }
  void SetLevel(int index, int v);
  int Left() const { return left_; }
  void SetLeft(int v);
  std::int64_t Big() const { return big_; }
  void SetBig(std::int64_t v) { big_ = v; }
  std::uint8_t Small() const { return small_; }
  void SetSmall(std::uint8_t v) { small_ = v; }
  int Secret() const { return secret_; }
  void SetSecret(int v) { secret_ = v; }

  TNotifyEvent OnChange;
  TMoveEvent OnMove;

  void Loaded() override;

  // Parent relation for streaming: children are written nested.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override { return parent_; }
  void SetParentComponent(TComponent* parent) override;
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;
  const std::vector<TTestItem*>& Children() const { return children_; }

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  void Trace(const std::string& what);

 private:
  int count_ = 0;
  bool active_ = false;
  TShape shape_ = shCircle;
  TSides sides_{sdLeft};
  std::int32_t color_ = kBtnFace;
  bool parentColor_ = true;
  double ratio_ = 1.5;
  std::string caption_;
  std::vector<std::string> lines_;
  std::unique_ptr<TTestPalette> palette_;
  TTestItem* partner_ = nullptr;
  std::vector<std::uint8_t> data_;
  int levels_[4] = {0, 10, 20, 30};
  int left_ = 0;
  std::int64_t big_ = 0;
  std::uint8_t small_ = 0;
  int secret_ = 0;
  TTestItem* parent_ = nullptr;
  std::vector<TTestItem*> children_;
};

// Publishes everything of TTestItem plus its unpublished Secret, with the
// default 7 that its constructor starts with.
class TTestPanel : public TTestItem {
 public:
  explicit TTestPanel(TComponent* owner) : TTestItem(owner) { SetSecret(7); }
};

// A component whose Loaded fails.
class TTestBroken : public TTestItem {
 public:
  using TTestItem::TTestItem;
  void Loaded() override;
};

// Not a TTestItem: a reference to it from Partner has the wrong class.
class TTestOther : public TComponent {
 public:
  explicit TTestOther(TComponent* owner);
  ~TTestOther() override;
};

// Registers the classes above (idempotent) and a colour name table with
// clRed, clLime, clGreen and clBtnFace.
void RegisterStreamTestClasses();

}  // namespace zuvovez::streamtest
