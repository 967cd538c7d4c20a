/*
 * Visits a window's tab pages one panel at a time, while the other panels stay on the page they
 * had: panels of 3 and 2 pages give 5 visits, not 6.
 */
#include "tests/forms/EveryPage.h"

#include <QApplication>
#include <QList>
#include <QPointer>

#include "platform/FormWindow.h"
#include "platform/TabPanel.h"

namespace {

// Gives the focus back to where it was (or to nothing) when it goes.
class FocusKept {
public:
  explicit FocusKept(FormWindow& window) : fWindow(window), fFocus(window.focusWidget()) {}
  ~FocusKept() {
    // The guarded pointer turns null if the widget was destroyed meanwhile; the focus is then
    // cleared.
    if (fFocus)
      fFocus->setFocus(Qt::OtherFocusReason);
    else if (QWidget* focus = fWindow.focusWidget())
      focus->clearFocus();
  }
  FocusKept(const FocusKept&) = delete;
  FocusKept& operator=(const FocusKept&) = delete;

private:
  FormWindow& fWindow;
  QPointer<QWidget> fFocus;
};

}  // namespace

void OnEveryPage(FormWindow& window, const std::string& windowName,
                 const std::function<void(const std::string& where)>& visit) {
  // Declared first, so it is destroyed after the panels are back on their pages.
  const FocusKept kept(window);
  const QList<TabPanel*> panels = window.findChildren<TabPanel*>();
  if (panels.isEmpty()) visit(windowName);
  for (TabPanel* panel : panels) {
    const int was = panel->Value();
    for (int page = 0; page < panel->PageCount(); ++page) {
      panel->SetValue(page);
      // Lets the page change take effect before visit looks.
      QApplication::processEvents();
      visit(windowName + " " + panel->objectName().toStdString() + " page " + std::to_string(page + 1) + " \"" +
            panel->Caption(page) + "\"");
    }
    panel->SetValue(was);
  }
}
