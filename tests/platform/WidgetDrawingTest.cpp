// A form drawn call by call (a printed page): as the screen shows it, clipped
// as asked, its text as text and its pictures sharp on a PDF.
#include <gtest/gtest.h>

#include <sstream>

#include <QApplication>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "platform/FormListBox.h"
#include "platform/FormWindow.h"
#include "platform/Graphics.h"
#include "platform/ResourcePictures.h"
#include "platform/WidgetDrawing.h"
#include "tests/common/CommandOutput.h"

namespace {

// Two dice, as sharp as asked for.
QImage DrawDice(qreal ratio) {
  QImage picture(QSize(60, 28) * ratio, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  picture.setDevicePixelRatio(ratio);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(2.5, 2.5, 23, 23), 4, 4);
  p.drawRoundedRect(QRectF(32.5, 2.5, 23, 23), 4, 4);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(14, 14), 2.5, 2.5);
  return picture;
}

// Every kind of control a report page holds, the pieces the style keeps as
// pictures among them: a group box's frame, a list's header and its scroll
// bar's arrows, a button's bevel.
class PageWindow : public FormWindow {
public:
  PageWindow() : FormWindow(Record()) {
    ResourcePictures::ProvideSharp("WidgetDrawingDice", DrawDice);
    BuildForm({
        {"group box", "Box", "", 0, 10, 10, 300, 150, "Series of Returns", Settings(), "", {}},
        {"label", "Caption", "Box", 0, 20, 40, 200, 20, "Average Return", Settings(), "", {}},
        {"text field", "Field", "Box", 0, 20, 70, 120, 22, "300000", Settings(), "", {}},
        {"radio button", "Radio", "Box", 0, 20, 100, 100, 20, "Inverse", Settings(), "", {}},
        {"push button", "Button", "", 0, 330, 10, 120, 30, "Recalculate", Settings(), "", {}},
        {"bevel button", "Dice", "", 0, 330, 50, 144, 37, "", Settings(), "WidgetDrawingDice", {}},
        {"image well", "Well", "", 0, 480, 50, 70, 40, "", Settings(), "WidgetDrawingDice", {}},
        {"scroll bar", "Slider", "", 0, 330, 100, 120, 16, "", Settings().Range(0, 10, 3), "", {}},
        {"rectangle", "Frame", "", 0, 330, 130, 120, 30, "", Settings().BorderWidth(1).BorderColour({0, 0, 0}), "", {}},
        {"label", "Outside", "", 0, 480, 130, 100, 20, "Left off", Settings(), "", {}},
        {"list box", "Returns", "", 0, 10, 180, 400, 150, "",
         Settings().Columns(3, "60,150,150").RowHeight(16).GridLines(3, 3).NoHorizontalScrollBar().FixedColumns(), "",
         {On(Event::CellBackgroundPaint, &PageWindow::Returns_CellBackgroundPaint)}},
    });
    auto* list = Control<FormListBox>("Returns");
    for (int column = 0; column < 3; ++column) list->SetHeading(column, column == 0 ? "Year" : "Return");
    for (int row = 0; row < 20; ++row) list->SetCell(list->AddRow(std::to_string(row + 1)), 1, std::to_string(row * 2) + ".00%");
    resize(600, 340);
    show();
    QApplication::processEvents();
  }

  bool Returns_CellBackgroundPaint(EventArgs& a) {
    if (a.row == 1 && a.column == 1) {
      a.g->SetForeColor(QColor(136, 255, 136));
      a.g->FillRect(0, 0, a.g->Width(), a.g->Height());
    }
    return false;
  }

private:
  static WindowRecord Record() {
    WindowRecord r;
    r.width = 600;
    r.height = 340;
    return r;
  }
};

QImage White(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

int ChannelDifference(QRgb p, QRgb q) {
  return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
}

// Pixels whose colour differs by more than a shade of antialiasing.
int Differing(const QImage& a, const QImage& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (ChannelDifference(a.pixel(x, y), b.pixel(x, y)) > 48) ++differing;
  return differing;
}

int LargestDifference(const QImage& a, const QImage& b, const QRect& area) {
  int largest = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      largest = std::max(largest, ChannelDifference(a.pixel(x, y), b.pixel(x, y)));
  return largest;
}

// The drawing, painted into a picture at the designed pixels (a scale
// factor of 1), is the screen's but for antialiased edges; with a control misplaced or unclipped it would differ by thousands
// of pixels. The pieces the style keeps as pictures, drawn as lines, match
// them.
TEST(WidgetDrawing, PaintsWhatTheScreenShows) {
  PageWindow w;
  // Paper shows no keyboard focus; nothing on the screen has it either.
  if (QWidget* focus = w.focusWidget()) focus->clearFocus();
  QImage screen = White(w.size()), drawn = White(w.size());
  w.render(&screen, QPoint(), QRegion(), QWidget::DrawChildren);
  {
    QPainter painter(&drawn);
    RenderWidgetAsDrawing(w, painter, QPoint(), QRegion(), QWidget::DrawChildren, 1);
  }
  const QString folder = QStringLiteral(TOLV_TEST_OUTPUT_DIR) + "/widget-drawing";
  QDir().mkpath(folder);
  screen.save(folder + "/screen.png");
  drawn.save(folder + "/drawn.png");
  EXPECT_LT(Differing(screen, drawn), screen.width() * screen.height() / 500);
  const struct {
    const char* what;
    QRect area;
    int tolerance;
  } pieces[] = {
      {"the group box's frame, down its right part", {290, 10, 1, 150}, 8},
      {"the list header's sections, down the first", {60, 180, 1, 22}, 8},
      {"the button's bevel and face", {330, 50, 144, 37}, 8},
      {"the scroll bar and its arrows, antialiased", {330, 100, 120, 16}, 48},
  };
  for (const auto& piece : pieces) EXPECT_LE(LargestDifference(screen, drawn, piece.area), piece.tolerance) << piece.what;
}

// The painter's clip and transform hold, the widget's corner lands at the
// offset, and only the region asked for is painted.
TEST(WidgetDrawing, KeepsThePaintersPlacementAndPaintsOnlyTheRegion) {
  PageWindow w;
  QImage whole = White(w.size()), part = White(w.size());
  w.render(&whole, QPoint(), QRegion(), QWidget::DrawChildren);
  {
    QPainter painter(&part);
    painter.translate(0, -40);
    painter.setClipRect(0, 0, 300, 340);
    RenderWidgetAsDrawing(w, painter, QPoint(0, -60), QRegion(0, 150, 600, 190), QWidget::DrawChildren, 1);
  }
  // Rows 150 on of the window's left half, 100 higher; nothing else.
  EXPECT_LT(Differing(whole.copy(0, 150, 300, 190), part.copy(0, 50, 300, 190)), 300 * 190 / 500);
  EXPECT_EQ(Differing(White({600, 50}), part.copy(0, 0, 600, 50)), 0) << "rows above the region";
  EXPECT_EQ(Differing(White({300, 340}), part.copy(300, 0, 300, 340)), 0) << "the clipped half";
}

// On a PDF every caption is text, the drawings of the style are lines, and
// the pictures left (a bevel button's face, an image well's) are their
// sharp copies at the ratio given: 3 device pixels a unit, a unit half a
// point here, 432 dots an inch. A label outside the region leaves no text.
TEST(WidgetDrawing, OnAPdfTextStaysTextAndPicturesAreSharp) {
  PageWindow w;
  QTemporaryDir folder;
  const QString pdf = folder.filePath("page.pdf");
  {
    QPdfWriter writer(pdf);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.scale(0.5, 0.5);
    RenderWidgetAsDrawing(w, painter, QPoint(), QRegion(0, 0, 470, 340), QWidget::DrawChildren, 3);
  }
  const std::string text = RunCommand("pdftotext '" + pdf.toStdString() + "' -");
  for (const char* caption : {"Series of Returns", "Average Return", "300000", "Inverse", "Recalculate", "Year",
                              "Return", "4.00%"})
    EXPECT_NE(text.find(caption), std::string::npos) << caption;
  EXPECT_EQ(text.find("Left off"), std::string::npos) << "a label outside the region";

  std::istringstream list(RunCommand("pdfimages -list '" + pdf.toStdString() + "'"));
  int pictures = 0;
  for (std::string line; std::getline(list, line);) {
    std::istringstream row(line);
    std::vector<std::string> column;
    for (std::string field; row >> field;) column.push_back(field);
    if (column.size() < 14 || column[2] != "image") continue;
    ++pictures;
    EXPECT_EQ(std::pair(column[3], column[4]), std::pair(std::string("180"), std::string("84"))) << line;
    EXPECT_EQ(column[8], "image") << "lossless: " << line;
    EXPECT_GE(std::stod(column[12]), 300) << line;
  }
  EXPECT_EQ(pictures, 1) << "the dice of the bevel button; the well lies outside the region";
}

}  // namespace
