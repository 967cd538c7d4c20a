/*
 * Translates the grid engine's calls into calls on Qt widgets. On the way in, 64-bit numbers are
 * clamped to int, window coordinates become parent coordinates and counts of code points become
 * UTF-16 units; on the way out, positions are mapped back to the window. Scroll bars and editors
 * are held by QPointer, which turns null when the widget is destroyed, so their methods test it
 * before each use. The canvas holds a plain reference and must not outlive its control. For an
 * editor, the font comes before the text style and the text before the selection.
 */
#include "grid/VyGridQt.h"

#include <algorithm>
#include <limits>

#include "foundation/DialogBracket.h"
#include "platform/Fonts.h"
#include "view/TextBox.h"

namespace {

// Qt controls take int; the engine's values are clamped into that range.
int ToInt(std::int64_t value) {
  // 3000000000 becomes 2147483647 here, whereas a bare cast would wrap to -1294967296 and turn a
  // huge size into a negative one.
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The UTF-16 units that count code points take in text from start on.
int Utf16Span(const QString& text, int start, std::int64_t count) {
  int end = std::clamp(start, 0, static_cast<int>(text.size()));
  // A surrogate pair advances by two units, anything else by one, including a high surrogate that
  // ends the text. For "a", a character beyond U+FFFF and "b", a count of 2 from 0 gives 3. A
  // negative count gives 0, and a count past the end stops there.
  for (std::int64_t n = 0; n < count && end < text.size(); ++n)
    end += text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
  return end - start;
}

QPoint InWindow(const QWidget& widget) { return widget.mapTo(widget.window(), QPoint(0, 0)); }

// Places a control by a rectangle in its top-level window's coordinates.
void PlaceInWindow(QWidget& widget, std::int64_t left, std::int64_t top, std::int64_t width,
                   std::int64_t height) {
  QPoint origin(0, 0);
  // setGeometry counts from the parent, so the parent's place in the window is subtracted: left
  // 120 in a parent at 100 becomes 20. A top-level widget has no such offset, even if it has a
  // parent, so the next line resets it.
  if (QWidget* parent = widget.parentWidget()) origin = InWindow(*parent);
  if (widget.isWindow()) origin = QPoint(0, 0);
  widget.setGeometry(ToInt(left) - origin.x(), ToInt(top) - origin.y(), std::max(ToInt(width), 0),
                     std::max(ToInt(height), 0));
}

}  // namespace

std::int64_t VyGridCanvas::Width() const { return fControl.width(); }
std::int64_t VyGridCanvas::Height() const { return fControl.height(); }
void VyGridCanvas::Scroll(std::int64_t dx, std::int64_t dy) { fControl.scroll(ToInt(dx), ToInt(dy)); }
// update() only schedules a paint and lets Qt merge several requests; RepaintNow below paints
// before it returns. The erase flag has no effect.
void VyGridCanvas::Invalidate(bool) { fControl.update(); }
std::int64_t VyGridCanvas::Left() const { return InWindow(fControl).x(); }
std::int64_t VyGridCanvas::Top() const { return InWindow(fControl).y(); }
void VyGridCanvas::SetSize(std::int64_t width, std::int64_t height) {
  fControl.resize(std::max(ToInt(width), 0), std::max(ToInt(height), 0));
}

void VyGridCanvas::RepaintNow(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
  // Qt reads a negative width or height in repaint as "up to the widget's edge", so clamping to 0
  // keeps an empty area empty.
  fControl.repaint(ToInt(x), ToInt(y), std::max(ToInt(width), 0), std::max(ToInt(height), 0));
}

std::int64_t QtGridScrollBar::Value() const { return fBar ? fBar->value() : 0; }
void QtGridScrollBar::SetValue(std::int64_t value) {
  // Qt confines the value to the bar's current range, so a larger maximum has to be set before a
  // value that needs it.
  if (fBar) fBar->setValue(ToInt(value));
}
std::int64_t QtGridScrollBar::Maximum() const { return fBar ? fBar->maximum() : 0; }
void QtGridScrollBar::SetMaximum(std::int64_t maximum) {
  if (fBar) fBar->setMaximum(ToInt(maximum));
}
std::int64_t QtGridScrollBar::PageStep() const { return fBar ? fBar->pageStep() : 0; }
void QtGridScrollBar::SetPageStep(std::int64_t step) {
  if (fBar) fBar->setPageStep(ToInt(step));
}
std::int64_t QtGridScrollBar::Width() const { return fBar ? fBar->width() : 0; }
std::int64_t QtGridScrollBar::Height() const { return fBar ? fBar->height() : 0; }
bool QtGridScrollBar::Enabled() const { return fBar && fBar->isEnabled(); }
void QtGridScrollBar::SetMinimum(std::int64_t minimum) {
  if (fBar) fBar->setMinimum(ToInt(minimum));
}
void QtGridScrollBar::SetLineStep(std::int64_t step) {
  if (fBar) fBar->setSingleStep(ToInt(step));
}
std::int64_t QtGridScrollBar::Left() const { return fBar ? InWindow(*fBar).x() : 0; }
std::int64_t QtGridScrollBar::Top() const { return fBar ? InWindow(*fBar).y() : 0; }
void QtGridScrollBar::SetBounds(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
  if (fBar) PlaceInWindow(*fBar, left, top, width, height);
}

template <class Interface, class Widget>
void QtGridOverlay<Interface, Widget>::SetVisible(bool visible) {
  if (!fWidget) return;
  fWidget->setVisible(visible);
  if (visible) fWidget->raise();  // the window may have made it before the grid
}

template <class Interface, class Widget>
bool QtGridOverlay<Interface, Widget>::Visible() const {
  // Asks whether the control would show if its window did, so a shown editor counts as visible
  // even while the window itself is hidden.
  return fWidget && fWidget->isVisibleTo(fWidget->window());
}

template <class Interface, class Widget>
void QtGridOverlay<Interface, Widget>::SetBounds(std::int64_t left, std::int64_t top, std::int64_t width,
                                                 std::int64_t height) {
  if (fWidget) PlaceInWindow(*fWidget, left, top, width, height);
}

template <class Interface, class Widget>
std::int64_t QtGridOverlay<Interface, Widget>::Height() const {
  return fWidget ? fWidget->height() : 0;
}

template <class Interface, class Widget>
void QtGridOverlay<Interface, Widget>::SetFocus() {
  if (fWidget) fWidget->setFocus(Qt::OtherFocusReason);
}

// Sizes are pixels, as the designs' fonts are.
template <class Interface, class Widget>
void QtGridOverlay<Interface, Widget>::SetFont(const std::string& font, std::int64_t size) {
  // Replaces the whole font, including bold, italic and underline, so SetTextStyle has to be
  // called after this.
  if (fWidget) fWidget->setFont(Fonts::Make(font, ToInt(size)));
}

// The member templates are defined in this file and not in the header, so each combination in use
// must be instantiated here or it won't link.
template class QtGridOverlay<GridTextField, QLineEdit>;
template class QtGridOverlay<GridPopupMenu, QComboBox>;
template class QtGridOverlay<GridComboBox, QComboBox>;

// A text the user did not change is the one given, byte for byte, also
// where Qt's text differs from it (a leading byte-order mark).
std::string QtGridTextField::Text() const {
  if (!fWidget) return {};
  const QString text = fWidget->text();
  return text == fGivenShown ? fGiven : text.toStdString();
}

// The selection starts at the text's start, where a new text puts it.
void QtGridTextField::SetText(const std::string& text) {
  if (!fWidget) return;
  fWidget->setText(Q(text));
  // setText leaves the cursor at the end, and SetSelLength would then find nothing to select.
  fWidget->setCursorPosition(0);
  fGiven = text;
  // Read back from the field and not taken from the argument, so that a change the field itself
  // makes, such as cutting to its maximum length, doesn't count as an edit.
  fGivenShown = fWidget->text();
}

void QtGridTextField::SetTextColor(const QColor& colour) {
  if (!fWidget) return;
  QPalette palette = fWidget->palette();
  palette.setColor(QPalette::Text, colour);
  fWidget->setPalette(palette);
}

void QtGridTextField::SetTextStyle(bool bold, bool italic, bool underline) {
  if (!fWidget) return;
  QFont font = fWidget->font();
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  fWidget->setFont(font);
}

// QLineEdit counts UTF-16 units; a limit of 0 means none, Qt's largest.
void QtGridTextField::SetLimitText(std::int64_t characters) {
  if (fWidget) fWidget->setMaxLength(characters > 0 ? ToInt(characters) : std::numeric_limits<int>::max());
}

void QtGridTextField::SetAlignment(std::int64_t justification) {
  if (!fWidget) return;
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (justification == ViewConst::TextJustifyCentre) horizontal = Qt::AlignHCenter;
  if (justification == ViewConst::TextJustifyRight) horizontal = Qt::AlignRight;
  fWidget->setAlignment(horizontal | Qt::AlignVCenter);
}

void QtGridTextField::SetSelLength(std::int64_t length) {
  if (!fWidget) return;
  // With a selection present the cursor may stand at its end, so the selection's own start is used
  // to resize it in place.
  const int start = fWidget->hasSelectedText() ? fWidget->selectionStart() : fWidget->cursorPosition();
  fWidget->setSelection(start, Utf16Span(fWidget->text(), start, length));
}

template <class Interface>
void QtGridItemList<Interface>::DeleteAllRows() {
  if (this->fWidget) this->fWidget->clear();
}

template <class Interface>
void QtGridItemList<Interface>::AddRow(const std::string& text) {
  if (this->fWidget) this->fWidget->addItem(Q(text));
}

template <class Interface>
std::int64_t QtGridItemList<Interface>::IndexOfText(const std::string& text) const {
  return this->fWidget ? ViewConst::IndexOfPopup(*this->fWidget, text) : -1;
}

template class QtGridItemList<GridPopupMenu>;
template class QtGridItemList<GridComboBox>;

std::string QtGridPopupMenu::Text() const {
  return fWidget && fWidget->currentIndex() >= 0 ? fWidget->currentText().toStdString() : std::string();
}

void QtGridPopupMenu::SetListIndex(std::int64_t index) {
  // An index outside the list clears the choice: with 3 items, 3 and -1 both give -1, for which
  // Text answers the empty string.
  if (fWidget) fWidget->setCurrentIndex(index >= 0 && index < fWidget->count() ? ToInt(index) : -1);
}

std::string QtGridComboBox::Text() const { return fWidget ? fWidget->currentText().toStdString() : std::string(); }

void QtGridComboBox::SetText(const std::string& text) {
  if (fWidget) fWidget->setEditText(Q(text));
}

std::int64_t QtGridComboBox::SelLength() const {
  if (!fWidget || !fWidget->lineEdit()) return 0;
  // Counts code points, the unit SetSelStart and SetSelLength take, so a surrogate pair counts as
  // 1. A combo box that isn't editable has no line edit and answers 0.
  return fWidget->lineEdit()->selectedText().toUcs4().size();
}

void QtGridComboBox::SetSelStart(std::int64_t start) {
  if (!fWidget || !fWidget->lineEdit()) return;
  QLineEdit* edit = fWidget->lineEdit();
  edit->setCursorPosition(Utf16Span(edit->text(), 0, start));
}

void QtGridComboBox::SetSelLength(std::int64_t length) {
  if (!fWidget || !fWidget->lineEdit()) return;
  QLineEdit* edit = fWidget->lineEdit();
  const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  edit->setSelection(start, Utf16Span(edit->text(), start, length));
}
