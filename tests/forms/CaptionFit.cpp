/*
 * Measures whether the captions of a window's controls fit the room they are drawn in.
 * MeasureCaptions walks the named descendants and hands them to one Measurer, whose Control picks
 * a routine by widget class. The routine gets the text's rectangle from the widget's style (a
 * label's is worked out by hand) and its size from the font metrics, then passes both to Check,
 * which adds to the shared result. Sizes come from the current geometry, so the window must be
 * laid out beforehand.
 */
#include "tests/forms/CaptionFit.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>

#include "platform/FormListBox.h"
#include "platform/TabPanel.h"

namespace {

// Rounds up to whole pixels, but first takes off a sliver so that floating-point noise costs no
// pixel: 84.2 gives 85, and 85.0000001 gives 85, not 86.
int Ceil(double pixels) { return static_cast<int>(std::ceil(pixels - 1e-6)); }

class Measurer {
public:
  CaptionMeasure result;

  // One caption against its room, across and down.
  void Check(const std::string& control, const QString& caption, QSizeF needed, QSize room) {
    ++result.captions;
    const std::string text = caption.toStdString();
    // An exact fit passes. Width and height are judged separately, so one caption can leave two
    // misfits while it is counted once.
    if (Ceil(needed.width()) > room.width())
      result.misfits.push_back({control, text, true, Ceil(needed.width()), room.width()});
    if (Ceil(needed.height()) > room.height())
      result.misfits.push_back({control, text, false, Ceil(needed.height()), room.height()});
  }

  // The text's block as Qt lays it out in a rectangle of that width.
  static QSizeF Block(const QFont& font, const QString& text, int width, int flags) {
    // The height of 1e6 leaves wrapped text free to grow downwards, so the result tells the height
    // it needs. A width of zero or less is raised to 1 to keep the rectangle valid.
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, std::max(width, 1), 1e6), flags, text).size();
  }

  // The label's drawing rectangle: inside its frame and margin, less the
  // indent that a framed label keeps from the side it is aligned to.
  void Label(const std::string& name, const QLabel& label) {
    // Labels whose format is not set to plain text, Qt's default AutoText included, are skipped
    // and not counted.
    if (label.text().isEmpty() || label.textFormat() != Qt::PlainText) return;
    const int margin = label.margin();
    QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label.indent();
    // A negative indent asks for the automatic one, which applies to framed labels: half the width
    // of an x, less the margin. With an x of 7 and a margin of 1 that is 7 / 2 - 1 = 2.
    if (indent < 0 && label.frameWidth() > 0) indent = label.fontMetrics().horizontalAdvance(u'x') / 2 - margin;
    const Qt::Alignment align = label.alignment();
    // Moving one edge leaves the opposite one in place, so the room shrinks: a left-aligned label
    // 100 wide with indent 2 keeps 98. Centred directions lose nothing.
    if (indent > 0) {
      if (align & Qt::AlignLeft) room.setLeft(room.left() + indent);
      if (align & Qt::AlignRight) room.setRight(room.right() - indent);
      if (align & Qt::AlignTop) room.setTop(room.top() + indent);
      if (align & Qt::AlignBottom) room.setBottom(room.bottom() - indent);
    }
    const int flags = static_cast<int>(align) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    Check(name, label.text(), Block(label.font(), label.text(), room.width(), flags), room.size());
  }

  void Button(const std::string& name, const QAbstractButton& button, QStyle::SubElement contents) {
    if (button.text().isEmpty()) return;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    // These features exist for push buttons alone; they are set before the style is asked, since a
    // style may size the contents by them.
    if (auto* push = qobject_cast<const QPushButton*>(&button)) {
      if (push->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
      if (push->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
      if (push->isFlat()) option.features |= QStyleOptionButton::Flat;
    }
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    // The mnemonic flag leaves the ampersand out of the width: "&Save" is measured as "Save".
    const QSizeF needed = QFontMetricsF(button.font()).size(Qt::TextShowMnemonic, button.text());
    Check(name, button.text(), needed, room.size());
  }

  // The title must end within the box.
  void GroupBox(const std::string& name, const QGroupBox& box) {
    if (box.title().isEmpty()) return;
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // Set before the label's rectangle is asked for, because the check box takes room beside the
    // title.
    if (box.isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box.isFlat()) option.features |= QStyleOptionFrame::Flat;
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    const QSizeF needed = QFontMetricsF(box.font()).size(Qt::TextShowMnemonic, box.title());
    // The room runs from the label's left edge to the box's right edge, whatever width the style
    // gave the label: a box 200 wide with its label at 9 has 191.
    Check(name, box.title(), needed, QSize(box.width() - label.left(), label.height()));
  }

  // Each tab's text within its tab, and the tab within the visible row.
  void Tabs(const std::string& name, const TabPanel& panel) {
    // Direct children only, so that a bar belonging to a panel nested on a page is not taken for
    // this one's.
    const auto* bar = panel.findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar) return;
    for (int tab = 0; tab < bar->count(); ++tab) {
      QStyleOptionTab option;
      option.initFrom(bar);
      option.rect = bar->tabRect(tab);
      option.text = bar->tabText(tab);
      option.shape = bar->shape();
      option.documentMode = bar->documentMode();
      // Cutting the rectangle to the bar turns a tab that runs out of the row into a misfit; one
      // wholly outside has no room at all.
      const QRect text = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar) & bar->rect();
      const QSizeF needed = QFontMetricsF(bar->font()).size(Qt::TextShowMnemonic, option.text);
      Check(name + " tab " + std::to_string(tab + 1), option.text, needed, text.size());
    }
  }

  // Each heading within its section's label, and the section within the view.
  void Headings(const std::string& name, const FormListBox& list) {
    const QHeaderView* header = list.header();
    if (header->isHidden()) return;
    for (int column = 0; column < list.columnCount(); ++column) {
      const QString heading = list.headerItem()->text(column);
      if (heading.isEmpty() || header->isSectionHidden(column)) continue;
      QStyleOptionHeader option;
      option.initFrom(header);
      // The viewport position follows horizontal scrolling, so a section scrolled partly out of
      // view loses room in the intersection below.
      option.rect = QRect(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
      option.section = column;
      option.text = heading;
      option.textAlignment = header->defaultAlignment();
      option.orientation = Qt::Horizontal;
      const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header) &
                          QRect(0, 0, header->viewport()->width(), header->height());
      // No mnemonic flag here, unlike tabs and buttons: an ampersand in a heading counts towards
      // its width.
      const QSizeF needed = QFontMetricsF(header->font()).size(0, heading);
      Check(name + " heading " + std::to_string(column + 1), heading, needed, label.size());
    }
  }

  // The first cast that succeeds decides the routine; a widget of none of these classes is passed
  // over uncounted.
  void Control(const QWidget& widget) {
    const std::string name = widget.objectName().toStdString();
    if (auto* panel = qobject_cast<const TabPanel*>(&widget)) return Tabs(name, *panel);
    if (auto* list = qobject_cast<const FormListBox*>(&widget)) return Headings(name, *list);
    if (auto* box = qobject_cast<const QGroupBox*>(&widget)) return GroupBox(name, *box);
    if (auto* push = qobject_cast<const QPushButton*>(&widget)) return Button(name, *push, QStyle::SE_PushButtonContents);
    if (auto* check = qobject_cast<const QCheckBox*>(&widget)) return Button(name, *check, QStyle::SE_CheckBoxContents);
    if (auto* radio = qobject_cast<const QRadioButton*>(&widget))
      return Button(name, *radio, QStyle::SE_RadioButtonContents);
    if (auto* label = qobject_cast<const QLabel*>(&widget)) return Label(name, *label);
  }
};

}  // namespace

CaptionMeasure MeasureCaptions(const QWidget& window) {
  Measurer measurer;
  // The form's controls are the named widgets; Qt's own parts of a control
  // are unnamed or named "qt_…".
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    // The search is recursive, so controls inside group boxes and tab pages are reached too.
    const QString name = widget->objectName();
    if (!name.isEmpty() && !name.startsWith(u"qt_")) measurer.Control(*widget);
  }
  return measurer.result;
}

std::string Describe(const std::string& window, const CaptionMisfit& misfit) {
  return window + ": " + misfit.control + " \"" + misfit.caption + "\" " + std::to_string(misfit.needed) + "/" +
         std::to_string(misfit.room) + " px " + (misfit.across ? "across" : "down");
}
