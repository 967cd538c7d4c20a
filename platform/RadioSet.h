#pragma once
#include <QButtonGroup>

class QRadioButton;

// The radio buttons of one container: one choice, and one Tab stop, which
// Tab and Shift+Tab enter at the chosen button (at the first while none is
// chosen), as this desktop does; the arrow keys move within the set. Qt's
// own sets are exclusive per container but hand the stop round every radio
// button below it, so that focusing one took the stop from the sets of its
// group boxes, and a button group gives it to the button last focused.
class RadioSet : public QButtonGroup {
  Q_OBJECT
public:
  // The set of the container's own radio buttons, made on first use.
  static RadioSet& Of(QWidget& container);
  void Add(QRadioButton& radio);

protected:
  // A button focused without being chosen (by code) keeps the stop as long
  // as it has the focus.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  explicit RadioSet(QWidget& container);
  void PutTheStopOnTheChoice();
};
