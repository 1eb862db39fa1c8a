// TDesignerPreview: the window that runs the designed form as the finished
// program would. It reads the form text into a fresh TForm that is not in
// the design state, so its timers run, its scanners scan and its LEDs
// blink, while the design surface stays still. After each change of the
// design the preview is read again from the new text; the window keeps its
// place on the screen.
#pragma once

#include <memory>
#include <string>

namespace zuvovez {

class TForm;

class TDesignerPreview {
 public:
  TDesignerPreview();
  ~TDesignerPreview();

  // Reads text into a new preview form and shows it, replacing the one
  // shown. Returns false, with the reason in LastError, when the text does
  // not read or its root is no form; a preview shown before stays then.
  bool Show(const std::string& text);
  // Reads the preview again from text when it is shown; does nothing when
  // it is not (closed by the user or never opened).
  bool Update(const std::string& text);
  // Hides and frees the preview form.
  void Close();
  // The preview is open: shown and not closed by the user.
  bool Showing() const;

  TForm* Form() const { return form_.get(); }
  const std::string& LastError() const { return lastError_; }

  // Where a new preview opens (screen coordinates of its top-left corner);
  // a preview read again opens where the last one was.
  void SetOrigin(int left, int top);

  // The caption prefix of the preview window.
  static constexpr const char* kCaptionPrefix = "Preview - ";

 private:
  bool Build(const std::string& text);

  std::unique_ptr<TForm> form_;
  std::string lastError_;
  int left_ = 0;
  int top_ = 0;
  bool placed_ = false;  // left_ and top_ hold a place to open at
};

}  // namespace zuvovez
