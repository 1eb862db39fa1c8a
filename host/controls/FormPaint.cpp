// The form's damage and presenting: rectangles to paint are collected and
// merged, painted into the form's buffer and queued for the window system,
// which gets them when the outermost dispatch, paint or batch ends.
#include <cstdint>
#include <vector>

#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/platform/WindowSystem.h"

namespace zuvovez {

namespace {

std::uint64_t Area(const TRect& r) {
  if (IsRectEmpty(r)) return 0;
  return static_cast<std::uint64_t>(r.Width()) * static_cast<std::uint64_t>(r.Height());
}

bool RectContains(const TRect& outer, const TRect& inner) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

// Adds r to a list of rectangles, joining it with the ones it overlaps when
// the joined rectangle wastes no more than their overlap: the list stays
// short and no pixel is painted twice without need.
template <typename T, typename GetRect, typename Join>
void AddMerged(std::vector<T>& list, T item, GetRect rectOf, Join join) {
  bool changed = true;
  while (changed) {
    changed = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const TRect& a = rectOf(list[i]);
      const TRect& b = rectOf(item);
      if (RectContains(a, b)) {
        join(list[i], item);
        return;
      }
      TRect u;
      UnionRect(u, a, b);
      TRect overlap;
      IntersectRect(overlap, a, b);
      if (RectContains(b, a) || Area(u) <= Area(a) + Area(b) - Area(overlap)) {
        join(item, list[i]);
        rectOf(item) = u;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  list.push_back(item);
  // A flood of scattered rectangles is painted as one.
  if (list.size() > 64) {
    T all = list.front();
    for (std::size_t i = 1; i < list.size(); ++i) {
      TRect u;
      UnionRect(u, rectOf(all), rectOf(list[i]));
      join(all, list[i]);
      rectOf(all) = u;
    }
    list.assign(1, all);
  }
}

}  // namespace

// --- Painting -------------------------------------------------------------------------------------

void TForm::Paint() {
  if (OnPaint) OnPaint(this);
}

void TForm::ResizeBuffer() {
  if (buffer_.Width() == Width() && buffer_.Height() == Height()) return;
  buffer_.SetSize(Width(), Height());
  // Every canvas pointing into the old pixels lets go; they bind again on use.
  UnbindCanvases();
  eraseCanvas_->Unbind();
  damage_.clear();
  presentQueue_.clear();
  AddDamage(ClientRectOfForm(), true);
}

void TForm::AddDamage(const TRect& formRect, bool erase) {
  TRect r;
  if (!IntersectRect(r, formRect, ClientRectOfForm())) return;
  AddMerged(
      damage_, Damage{r, erase}, [](Damage& d) -> TRect& { return d.R; },
      [](Damage& into, const Damage& from) { into.Erase = into.Erase || from.Erase; });
}

std::vector<TRect> TForm::PendingDamage() const {
  std::vector<TRect> out;
  for (const Damage& d : damage_) out.push_back(d.R);
  return out;
}

void TForm::QueuePresent(const TRect& formRect) {
  TRect r;
  if (!IntersectRect(r, formRect, ClientRectOfForm())) return;
  AddMerged(
      presentQueue_, r, [](TRect& x) -> TRect& { return x; }, [](TRect&, const TRect&) {});
  if (dispatchDepth_ == 0 && paintDepth_ == 0 && batchDepth_ == 0) FlushPresents();
}

void TForm::FlushPresents() {
  if (presentQueue_.empty()) return;
  std::vector<TRect> rects;
  rects.swap(presentQueue_);
  if (!window_ || !Visible()) return;
  for (const TRect& r : rects) stats_.PresentedPixels += Area(r);
  ++stats_.PresentCalls;
  const TSurface s{buffer_.Bits(), buffer_.Width(), buffer_.Height(), buffer_.Stride()};
  WindowSystem().Present(window_, s, rects);
}

void TForm::PaintDamage(const TRect& formRect, bool erase) {
  ++paintDepth_;
  TComponentRef<TControl> self(this);
  try {
    PaintControl(formRect, erase);
    if (self && designer_) {
      TCanvas* canvas = EraseCanvas();
      TCanvasState keep(*canvas);
      canvas->SetOrigin(TPoint(0, 0));
      canvas->SetDeviceClip(formRect);
      designer_->PaintDesign(*this, *canvas, formRect);
    }
  } catch (...) {
    if (self) --paintDepth_;
    throw;
  }
  if (self) --paintDepth_;
}

void TForm::PaintPending() {
  if (releasePending_ && dispatchDepth_ == 0) {
    delete this;
    return;
  }
  if (damage_.empty() && presentQueue_.empty()) return;
  TComponentRef<TControl> self(this);
  std::vector<Damage> list;
  list.swap(damage_);
  if (!list.empty()) ++stats_.PaintPasses;
  for (const Damage& d : list) {
    PaintDamage(d.R, d.Erase);
    if (!self) return;
    AddMerged(
        presentQueue_, d.R, [](TRect& x) -> TRect& { return x; }, [](TRect&, const TRect&) {});
  }
  if (paintDepth_ == 0) FlushPresents();
}

void TForm::PaintRectNow(const TRect& formRect, bool erase) {
  TRect r;
  if (!IntersectRect(r, formRect, ClientRectOfForm())) return;
  // Pending damage inside the rectangle is painted with it.
  for (auto it = damage_.begin(); it != damage_.end();) {
    if (RectContains(r, it->R)) {
      erase = erase || it->Erase;
      it = damage_.erase(it);
    } else {
      ++it;
    }
  }
  TComponentRef<TControl> self(this);
  ++stats_.PaintPasses;
  PaintDamage(r, erase);
  if (!self) return;
  QueuePresent(r);
}

void TForm::UpdateRect(const TRect& formRect) {
  std::vector<Damage> now;
  for (auto it = damage_.begin(); it != damage_.end();) {
    TRect x;
    if (IntersectRect(x, it->R, formRect)) {
      now.push_back(*it);
      it = damage_.erase(it);
    } else {
      ++it;
    }
  }
  if (now.empty()) return;
  TComponentRef<TControl> self(this);
  ++stats_.PaintPasses;
  for (const Damage& d : now) {
    PaintDamage(d.R, d.Erase);
    if (!self) return;
    QueuePresent(d.R);
  }
}

}  // namespace zuvovez
