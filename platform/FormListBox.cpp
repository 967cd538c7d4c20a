#include "platform/FormListBox.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <optional>

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>

#include "platform/FormStyle.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/ListBoxes.h"
#include "platform/WidgetDrawing.h"

namespace {

// The pixel width of one entry, or none for "*", an empty or unreadable entry.
std::optional<int> FixedWidthOf(std::string entry) {
  entry.erase(0, entry.find_first_not_of(' '));
  entry.erase(entry.find_last_not_of(' ') + 1);
  int pixels = 0;
  const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), pixels);
  if (entry.empty() || error != std::errc() || end != entry.data() + entry.size() || pixels < 0) return std::nullopt;
  return pixels;
}

// Each column's entry of the widths text: its pixels, or none where the
// column shares the rest.
std::vector<std::optional<int>> ListColumnEntries(const std::string& widths, int columns) {
  std::vector<std::optional<int>> entries(static_cast<std::size_t>(std::max(0, columns)));
  std::size_t start = 0;
  for (std::size_t column = 0; column < entries.size() && start <= widths.size(); ++column) {
    const std::size_t comma = std::min(widths.find(',', start), widths.size());
    entries[column] = FixedWidthOf(widths.substr(start, comma - start));
    start = comma + 1;
  }
  return entries;
}

// Fixed columns as given, the others sharing what the fixed ones leave of
// the available width (the last of them takes the odd pixels).
std::vector<int> SharedColumnWidths(const std::vector<std::optional<int>>& entries, int available) {
  int rest = available, shares = 0;
  for (const auto& width : entries) {
    if (width)
      rest -= *width;
    else
      ++shares;
  }
  rest = std::max(0, rest);
  std::vector<int> result;
  int shared = 0;
  for (const auto& width : entries) {
    if (width) {
      result.push_back(*width);
    } else {
      ++shared;
      result.push_back(shared == shares ? rest - (rest / shares) * (shares - 1) : rest / shares);
    }
  }
  return result;
}

const QColor kGridLineColour(200, 200, 200);

}  // namespace

FormListBox::FormListBox(const Settings& s, QWidget* parent) : QTreeWidget(parent) {
  setStyle(FormStyle::Shared());
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSortingEnabled(false);
  setColumnCount(std::max(1, s.columns));
  for (int column = 0; column < columnCount(); ++column) SetHeading(column, "");
  setFrameShape(s.border ? QFrame::StyledPanel : QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(s.horizontalScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  for (QWidget* part : std::initializer_list<QWidget*>{header(), verticalScrollBar(), horizontalScrollBar()})
    part->setStyle(FormStyle::Shared());
  header()->setSectionsMovable(false);
  header()->setSectionsClickable(false);
  header()->setStretchLastSection(false);
  header()->setMinimumSectionSize(0);
  header()->setSectionResizeMode(s.columnsResizable ? QHeaderView::Interactive : QHeaderView::Fixed);
  fRowHeight = s.rowHeight;
  fWrapRows = s.wrapRows;
  if (fWrapRows) {
    setUniformRowHeights(false);
    setWordWrap(true);
    connect(header(), &QHeaderView::sectionResized, this, [this] { ApplyRowHeights(); });
  }
  fRowLines = s.rowGridLines;
  fColumnLines = s.columnGridLines;
  SetColumnWidths(s.columnWidths);
}

void FormListBox::SetColumnWidths(const std::string& widths) {
  fColumnWidths = widths;
  LayOutColumns(ListColumnEntries(widths, columnCount()));
}

// Until the list is first shown its viewport is not laid out; the width
// inside its frame stands in for it.
void FormListBox::LayOutColumns(const std::vector<std::optional<int>>& entries) {
  const int available = testAttribute(Qt::WA_PendingResizeEvent) || !isVisible() ? contentsRect().width()
                                                                                  : viewport()->width();
  const std::vector<int> widths = SharedColumnWidths(entries, available);
  for (int column = 0; column < columnCount(); ++column) setColumnWidth(column, widths[column]);
}

// The shared columns follow the list's width; a fixed column keeps the
// width it has, also one the user dragged.
void FormListBox::resizeEvent(QResizeEvent* event) {
  QTreeWidget::resizeEvent(event);
  std::vector<std::optional<int>> entries = ListColumnEntries(fColumnWidths, columnCount());
  for (int column = 0; column < columnCount(); ++column)
    if (entries[column]) entries[column] = columnWidth(column);
  LayOutColumns(entries);
}

void FormListBox::SetDefaultRowHeight(int pixels) {
  fRowHeight = std::max(1, pixels);
  ApplyRowHeights();
  doItemsLayout();
}

void FormListBox::ApplyRowHeights() {
  for (int row = 0; row < topLevelItemCount(); ++row) ApplyRowHeight(*topLevelItem(row));
}

// The row's height is its cells' size hint, which the item view takes over
// the style's own measure of the text.
void FormListBox::ApplyRowHeight(QTreeWidgetItem& item) const {
  int height = fRowHeight;
  if (fWrapRows)
    for (int column = 0; column < columnCount(); ++column)
      height = std::max(height, WrappedHeight(item.text(column), column));
  for (int column = 0; column < columnCount(); ++column)
    if (item.sizeHint(column).height() != height) item.setSizeHint(column, QSize(0, height));
}

// The height of the text wrapped within the room that the item view's style
// leaves it in the column, with a line's margin above and below.
int FormListBox::WrappedHeight(const QString& text, int column) const {
  if (text.isEmpty()) return 0;
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  const int room = std::max(1, columnWidth(column) - 2 * margin);
  const QFontMetrics metrics(font());
  return metrics.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, text).height() + metrics.height() / 2;
}

// A text that changes may need another height for its row.
void FormListBox::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
  QTreeWidget::dataChanged(topLeft, bottomRight, roles);
  if (!fWrapRows || topLeft.parent().isValid() || (!roles.isEmpty() && !roles.contains(Qt::DisplayRole))) return;
  for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
    if (QTreeWidgetItem* item = topLevelItem(row)) ApplyRowHeight(*item);
}

void FormListBox::rowsInserted(const QModelIndex& parent, int start, int end) {
  QTreeWidget::rowsInserted(parent, start, end);
  if (parent.isValid()) return;
  for (int row = start; row <= end; ++row)
    if (QTreeWidgetItem* item = topLevelItem(row)) ApplyRowHeight(*item);
}

void FormListBox::SetGridLines(int rowCode, int columnCode) {
  fRowLines = rowCode;
  fColumnLines = columnCode;
  viewport()->update();
}

void FormListBox::SetHeading(int column, const std::string& text) {
  if (column >= 0 && column < columnCount()) headerItem()->setText(column, QString::fromStdString(text));
}

std::string FormListBox::Heading(int column) const {
  if (column < 0 || column >= columnCount()) return {};
  return headerItem()->text(column).toStdString();
}

int FormListBox::AddRow(const std::string& text) { return ListBoxes::AddRow(*this, text); }

std::string FormListBox::Cell(int row, int column) const {
  const QTreeWidgetItem* item = row >= 0 ? topLevelItem(row) : nullptr;
  if (!item || column < 0 || column >= columnCount()) return {};
  return item->text(column).toStdString();
}

void FormListBox::SetCell(int row, int column, const std::string& text) {
  QTreeWidgetItem* item = row >= 0 ? topLevelItem(row) : nullptr;
  if (item && column >= 0 && column < columnCount()) item->setText(column, QString::fromStdString(text));
}

void FormListBox::DeleteAllRows() { clear(); }

int FormListBox::ListCount() const { return topLevelItemCount(); }

void FormListBox::SetCellBackgroundPaint(std::function<bool(EventArgs&)> handler) {
  fCellBackgroundPaint = std::move(handler);
  viewport()->update();
}

QRect FormListBox::CellRect(const QRect& rowRect, int column) const {
  return QRect(header()->sectionViewportPosition(column), rowRect.y(), header()->sectionSize(column),
               rowRect.height());
}

// The whole list shows the forms' focus mark, also when it has no rows (its
// current row shows none of its own).
void FormListBox::paintEvent(QPaintEvent* event) {
  QTreeWidget::paintEvent(event);
  FormStyle::MarkFocusedViewport(*this);
}

void FormListBox::scrollContentsBy(int dx, int dy) {
  QTreeWidget::scrollContentsBy(dx, dy);
  FormStyle::RepaintFocusedViewport(*this);
}

void FormListBox::drawRow(QPainter* painter, const QStyleOptionViewItem& options, const QModelIndex& index) const {
  PaintCellBackgrounds(*painter, options.rect, index.row());
  QTreeWidget::drawRow(painter, options, index);
  PaintGridLines(*painter, options.rect);
}

// Each cell is drawn by the handler into a transparent picture of its own
// size, then laid under the text; in a drawing that stays lines (a printed
// page) into a recording of the drawing calls instead, played back there.
void FormListBox::PaintCellBackgrounds(QPainter& painter, const QRect& rowRect, int row) const {
  if (!fCellBackgroundPaint) return;
  const bool pixels = PaintsPixels(painter);
  for (int column = 0; column < columnCount(); ++column) {
    const QRect cell = CellRect(rowRect, column);
    if (cell.width() <= 0 || cell.height() <= 0 || header()->isSectionHidden(column)) continue;
    if (pixels) {
      QImage image(cell.size(), QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      PaintCellBackground(image, row, column);
      painter.drawImage(cell.topLeft(), image);
    } else {
      const PicturePtr recording = Picture::MakeDrawing(cell.width(), cell.height());
      if (!recording) continue;
      PaintCellBackground(recording->Device(), row, column);
      recording->Play(painter, cell);
    }
  }
}

void FormListBox::PaintCellBackground(QPaintDevice& device, int row, int column) const {
  Graphics g(&device);
  EventArgs args;
  args.control = const_cast<FormListBox*>(this);
  args.g = &g;
  args.row = row;
  args.column = column;
  fCellBackgroundPaint(args);
}

// A row's line lies on its last pixel row, a column's on its last pixel
// column; the last column has none.
void FormListBox::PaintGridLines(QPainter& painter, const QRect& rowRect) const {
  const int last = columnCount() - 1;
  const int right = header()->sectionViewportPosition(header()->logicalIndex(last)) +
                    header()->sectionSize(header()->logicalIndex(last));
  painter.save();
  painter.setPen(QPen(kGridLineColour, 1));
  if (fRowLines == kThinSolidLines) painter.drawLine(0, rowRect.bottom(), right - 1, rowRect.bottom());
  if (fColumnLines == kThinSolidLines) {
    for (int visual = 0; visual < last; ++visual) {
      const QRect cell = CellRect(rowRect, header()->logicalIndex(visual));
      painter.drawLine(cell.right(), rowRect.top(), cell.right(), rowRect.bottom());
    }
  }
  painter.restore();
}
