#pragma once
#include <QColor>
#include <QWidget>

// The rectangle control: a filled box with a border of a given width whose
// top-left and bottom-right edges may differ in colour.
class FormRectangle : public QWidget {
  Q_OBJECT
public:
  explicit FormRectangle(QWidget* parent);

  QColor FillColor() const { return fFill; }
  void SetFillColor(QColor colour);
  int BorderWidth() const { return fBorderWidth; }
  void SetBorderWidth(int width);
  void SetBorderColors(QColor topLeft, QColor bottomRight);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor fFill{204, 204, 204};
  QColor fTopLeft{0, 0, 0};
  QColor fBottomRight{0, 0, 0};
  int fBorderWidth = 1;
};
