#pragma once
#include <string>

#include <QLabel>

// The image well control: a label showing a named resource picture,
// centred. In a drawing (a printed page: PaintsPixels false) it draws the
// picture's sharp copy where its drawing has one (ResourcePictures::GetSharp),
// at the drawing's pixel ratio, in the place the screen shows it.
class FormImageWell : public QLabel {
  Q_OBJECT
public:
  explicit FormImageWell(QWidget* parent);

  void SetPictureName(const std::string& name);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::string fPictureName;
};
