// TDesignerWindow: the designer's main window. From the top: the command
// toolbar, the component palette, the property browser with its Properties
// and Events tabs, and the status line (the selection, the last message,
// the file). The form being designed is a window of its own beside it,
// attached to a TFormDesigner; the preview is a third window that runs the
// design. The window ties them together: a palette choice sets what the
// next click on the form places, a selection on the form fills the
// browser, an edit in either marks the file modified, enables Undo and
// reads the preview again; files are opened and saved as form text, and
// unsaved changes are asked about before New, Open or closing lose them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tools/designer/DesignShortcutHook.h"
#include "tools/designer/DesignerDocument.h"
#include "tools/designer/DesignerPreview.h"
#include "tools/designer/DesignerToolbar.h"
#include "tools/designer/SaveQuestion.h"
#include "zuvovez/host/controls/Form.h"

namespace zuvovez {

class TDesignerPalette;
class TDesignerStatusLine;
class TFormDesigner;
class TPropertyBrowser;

class TDesignerWindow : public TForm {
 public:
  // Asked before unsaved changes are lost, with the file's display name.
  using TAskSaveEvent = std::function<TSaveQuestion::TAnswer(const std::string& fileName)>;
  // Asked for a path to open (save false) or to save to; "" cancels.
  using TChooseFileEvent = std::function<std::string(bool save, const std::string& current)>;

  explicit TDesignerWindow(TComponent* owner);
  ~TDesignerWindow() override;

  // --- Commands -------------------------------------------------------------------
  // Runs a command as its button or its shortcut does.
  void Execute(TDesignerCommand command);
  // A new empty form, after asking about unsaved changes; false when the
  // user cancelled.
  bool NewForm();
  // Asks about unsaved changes, then for a file, and opens it.
  bool Open();
  // Opens a file without asking; on an error (the message is in the status
  // line) the design stays as it was.
  bool OpenFile(const std::string& path);
  // Opens a file that exists; for a path that does not, starts a new form
  // that Save writes there (as an editor does with a new file's name).
  bool OpenOrCreate(const std::string& path);
  // Saves to the file, or asks for one when the form has none yet.
  bool Save();
  bool SaveAs();
  // Writes the form text to path; the form then carries that name.
  bool SaveTo(const std::string& path);
  // Opens the preview (or reads it again when it is open).
  bool ShowPreview();
  // Asks about unsaved changes: true when they are saved, discarded or
  // there are none, false when the user cancelled.
  bool ConfirmDiscard();

  // --- Parts ----------------------------------------------------------------------
  TFormDesigner* Designer() const { return designer_; }
  TForm* DesignForm() const { return designForm_.get(); }
  TPropertyBrowser* Browser() const { return browser_; }
  TDesignerPalette* Palette() const { return palette_; }
  TDesignerToolbar* Toolbar() const { return toolbar_; }
  TDesignerStatusLine* StatusLine() const { return status_; }
  TDesignerPreview& Preview() { return preview_; }
  const TDesignerDocument& Document() const { return document_; }

  // Shows a message in the status line (in red for an error).
  void ShowMessage(const std::string& text, bool isError);
  // Takes the messages the browser and the design surface keep for a
  // refused value into the status line; the event loop calls it when idle.
  void CheckMessages();

  // By default a modal TSaveQuestion and the file dialogs; tests replace them.
  TAskSaveEvent OnAskSave;
  TChooseFileEvent OnChooseFile;

 protected:
  // The commands' shortcuts, seen before the focused control (KeyPreview);
  // a text field keeps its editing and clipboard keys.
  void KeyDown(TKey& key, TShiftState shift) override;
  bool CloseQuery() override;

 private:
  void BuildParts();
  void PlaceDesignForm();
  // After any change of the design: the modified mark, the title, the
  // command buttons, the browser's values and the preview.
  void DesignChanged();
  // The design's form text; false, with the message shown, when it cannot
  // be written.
  bool DesignText(std::string& text);
  void SelectFormWhenNothing();
  void SelectionChanged();
  void UpdateSelectionText();
  void UpdateTitle();
  void UpdateCommands();
  std::string AskForFile(bool save);

  std::unique_ptr<TForm> designForm_;
  TFormDesigner* designer_ = nullptr;      // owned through TComponent (this window)
  TPropertyBrowser* browser_ = nullptr;    // owned through TComponent (this window)
  TDesignerPalette* palette_ = nullptr;    // owned through TComponent (this window)
  TDesignerToolbar* toolbar_ = nullptr;    // owned through TComponent (this window)
  TDesignerStatusLine* status_ = nullptr;  // owned through TComponent (this window)
  TDesignerPreview preview_;
  TDesignShortcutHook shortcuts_;  // in front of the designer on the designed form
  TDesignerDocument document_;
  std::string savedText_;  // the form text as last opened or saved
  std::string shownText_;  // the form text the browser and the preview show
  std::string shownBrowserError_;
  std::string shownDesignerError_;
};

}  // namespace zuvovez
