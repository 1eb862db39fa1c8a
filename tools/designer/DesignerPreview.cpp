/*
 * Turns form text into a live window and swaps it for the previous one. Show and Update both go
 * through Build, which replaces form_ only once the new text has been read and found to be a form.
 * The window's place is carried over in left_, top_ and placed_.
 */
#include "tools/designer/DesignerPreview.h"

#include <exception>

#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/streaming/FormReader.h"

namespace zuvovez {

// --- Construction ---

TDesignerPreview::TDesignerPreview() = default;

TDesignerPreview::~TDesignerPreview() = default;

// --- Setters ---

void TDesignerPreview::SetOrigin(int left, int top) {
  left_ = left;
  top_ = top;
  placed_ = true;
}

bool TDesignerPreview::Showing() const {
  return form_ && form_->Visible();
}

bool TDesignerPreview::Show(const std::string& text) {
  return Build(text);
}

bool TDesignerPreview::Update(const std::string& text) {
  // Having nothing to refresh counts as success, and LastError keeps its old text.
  if (!Showing()) return true;
  return Build(text);
}

void TDesignerPreview::Close() {
  if (form_) {
    left_ = form_->Left();
    top_ = form_->Top();
    placed_ = true;
  }
  form_.reset();
}

bool TDesignerPreview::Build(const std::string& text) {
  TReaderOptions options;
  options.FileName = "preview";
  // The designed form names handlers that only the finished program has;
  // the preview runs without them.
  options.UnresolvedEvents = TUnresolvedEvents::KeepName;
  std::unique_ptr<TComponent> root;
  try {
    root.reset(ReadComponentText(text, nullptr, options));
  } catch (const std::exception& e) {
    lastError_ = e.what();
    return false;
  }
  auto* form = dynamic_cast<TForm*>(root.get());
  if (!form) {
    lastError_ = "The preview needs a form; the root is a " + root->ClassName();
    return false;
  }
  // Ownership moves from root to fresh, with nothing in between that can throw.
  root.release();
  std::unique_ptr<TForm> fresh(form);
  // The old window goes first, so that the new one takes its place.
  if (form_) {
    left_ = form_->Left();
    top_ = form_->Top();
    placed_ = true;
    form_.reset();
  }
  // Only the place is carried over; the size comes from the new text. Until placed_ is set, the
  // form opens at its own position.
  if (placed_) fresh->SetBounds(left_, top_, fresh->Width(), fresh->Height());
  fresh->SetCaption(kCaptionPrefix + fresh->Caption());
  form_ = std::move(fresh);
  lastError_.clear();
  form_->Show();
  return true;
}

}  // namespace zuvovez
