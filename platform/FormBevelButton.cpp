/*
 * Lets the style draw a tool button and lays a picture of its own over it. SetPicture and
 * SetPictureName replace each other's picture and choose between an offset and centring; the icon
 * is kept apart from both, and paintEvent uses its sharp copy only when no picture is set.
 */
#include "platform/FormBevelButton.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include "platform/FormStyle.h"
#include "platform/ResourcePictures.h"
#include "platform/WidgetDrawing.h"

FormBevelButton::FormBevelButton(QWidget* parent) : QToolButton(parent) { setStyle(FormStyle::Shared()); }

void FormBevelButton::SetPicture(const QImage& picture, QPoint offset) {
  fPicture = picture;
  fOffset = offset;
  fCentred = false;
  fPictureName.clear();
  update();
}

void FormBevelButton::SetPictureName(const std::string& name) {
  fPicture = ResourcePictures::Get(name);
  fCentred = true;
  fPictureName = name;
  update();
}

void FormBevelButton::SetIconPicture(const std::string& name) {
  fIconName = name;
  const QPixmap pixmap = QPixmap::fromImage(ResourcePictures::Get(name));
  setIcon(QIcon(pixmap));
  // Without this the icon would be fitted to the style's default icon size.
  setIconSize(pixmap.size());
}

// The style draws the button; a picture (or an icon alone in a drawing,
// from its sharp copy) lies over it, and the focus mark over everything,
// along the button's edges.
void FormBevelButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  const bool focused = option.state & QStyle::State_HasFocus;
  // The style would draw the focus mark now, under the picture; it is taken out here and drawn
  // last.
  option.state &= ~QStyle::State_HasFocus;
  const bool sharpIcon = fPicture.isNull() && !fIconName.empty() && text().isEmpty() && !PaintsPixels(painter);
  const bool ownPicture = !fPicture.isNull() || sharpIcon;
  if (ownPicture) {
    // The style then draws only the button itself, and the icon does not appear twice.
    option.icon = QIcon();
    option.text.clear();
  }
  painter.drawComplexControl(QStyle::CC_ToolButton, option);
  if (ownPicture) {
    const QImage picture = sharpIcon ? ResourcePictures::GetSharp(fIconName, PicturePixelRatio(painter)) : fPicture;
    // A sharp copy may have several pixels to a unit: 40 pixels at ratio 2 measure 20, so in a
    // button 30 wide it starts at 5.
    const QSize size = picture.deviceIndependentSize().toSize();
    const QPoint centred((width() - size.width()) / 2, (height() - size.height()) / 2);
    painter.drawImage(fCentred || sharpIcon ? centred : fOffset, picture);
  }
  if (!focused) return;
  QStyleOptionFocusRect mark;
  mark.QStyleOption::operator=(option);
  mark.state |= QStyle::State_HasFocus;
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, mark);
}
