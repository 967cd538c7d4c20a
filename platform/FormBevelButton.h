#pragma once
#include <string>

#include <QImage>
#include <QPoint>
#include <QToolButton>

// The bevel button control. It can show a picture unscaled: a resource
// picture by name, centred, whose name it keeps; or any picture at an offset
// from its top-left corner, so that a position in the button is the same
// position in the picture (a palette picked by clicking on it). The forms'
// focus mark lies along its edges, over the picture.
class FormBevelButton : public QToolButton {
  Q_OBJECT
public:
  explicit FormBevelButton(QWidget* parent);

  void SetPicture(const QImage& picture, QPoint offset = {0, 0});
  void SetPictureName(const std::string& name);
  // Shows the named resource picture as the button's icon, at its size. In
  // a drawing (a printed page) an icon without text is drawn from its sharp
  // copy (ResourcePictures::GetSharp) where its drawing has one.
  void SetIconPicture(const std::string& name);
  const QImage& Picture() const { return fPicture; }
  // The name of the resource picture shown, "" for none or another picture.
  const std::string& PictureName() const { return fPictureName; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QImage fPicture;
  QPoint fOffset;
  bool fCentred = false;
  std::string fPictureName;
  std::string fIconName;
};
