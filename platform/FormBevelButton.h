#pragma once
#include <QImage>
#include <QPoint>
#include <QToolButton>

// The bevel button control. Besides a centred icon it can show a picture
// drawn unscaled at an offset from its top-left corner, so that a position
// in the button is the same position in the picture (a palette picked by
// clicking on it).
class FormBevelButton : public QToolButton {
  Q_OBJECT
public:
  explicit FormBevelButton(QWidget* parent);

  void SetPicture(const QImage& picture, QPoint offset = {0, 0});
  const QImage& Picture() const { return fPicture; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QImage fPicture;
  QPoint fOffset;
};
