// TDesignerStatusLine: the line at the bottom of the designer's main window,
// in three sunken sections: what is selected, the last message (an error of
// the browser or the design surface in red, anything else in the window
// text colour) and the file name.
#pragma once

#include <string>

#include "zuvovez/host/controls/CustomControl.h"

namespace zuvovez {

class TDesignerStatusLine : public TCustomControl {
 public:
  explicit TDesignerStatusLine(TComponent* owner);
  ~TDesignerStatusLine() override;

  // --- Setters ------------------------------------------------------------------
  const std::string& SelectionText() const { return selection_; }
  void SetSelectionText(const std::string& value);
  const std::string& Message() const { return message_; }
  bool MessageIsError() const { return error_; }
  // An empty text clears the message.
  void SetMessage(const std::string& value, bool isError);
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& value);

  // --- Geometry -----------------------------------------------------------------
  enum TSection { SelectionSection, MessageSection, FileSection };
  // Where a section lies: the selection takes a fixed share of the width,
  // the file what its name needs (up to a quarter), the message the rest
  // between them. A message too long for its section shows whole as the
  // line's hint.
  TRect SectionRect(TSection section);

 protected:
  // --- Paint --------------------------------------------------------------------
  void Paint() override;

 private:
  std::string selection_;
  std::string message_;
  std::string fileName_;
  bool error_ = false;
};

}  // namespace zuvovez
