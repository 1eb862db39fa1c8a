/*
 * Draws the grip above a docked client and turns a left press on it into a drag of that client,
 * not of the strip itself.
 */
#include "zuvovez/host/controls/DockGrabber.h"

#include "zuvovez/host/controls/Docking.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

TDockGrabber::TDockGrabber(TComponent* owner, TControl* client) : TGraphicControl(owner), client_(client) {
  SetHeight(kDockGrabberSize);
  SetCursor(crSizeAll);
}

void TDockGrabber::Paint() {
  TCanvas* canvas = Canvas();
  const int w = Width();
  // Two raised lines across the strip, as on a tool bar's handle.
  for (int y : {3, 6}) {
    canvas->Pen()->SetColor(clBtnHighlight);
    canvas->MoveTo(2, y);
    canvas->LineTo(w - 2, y);
    canvas->Pen()->SetColor(clBtnShadow);
    canvas->MoveTo(2, y + 1);
    canvas->LineTo(w - 2, y + 1);
  }
}

void TDockGrabber::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  // The reference reads null once the client is freed, and the press then does nothing. False
  // keeps the drag pending until the pointer has moved far enough.
  if (TControl* client = client_.Get()) client->BeginDrag(false);
}

}  // namespace zuvovez
