/*
 * Couples a tab bar to page widgets that each fill the panel, one shown at a time. A key, a click
 * or SetValue changes the tab bar's current index, and its currentChanged signal then runs
 * ShowPage before Change goes out, so listeners find the new page in place.
 */
#include "platform/TabPanel.h"

#include <QScopedValueRollback>
#include <QTabBar>

#include <algorithm>
#include <limits>

#include "platform/FormStyle.h"

namespace {

// Page tabs that tell their panel while a key on them is at work.
class PageTabs : public QTabBar {
public:
  PageTabs(QWidget* parent, bool& choosingByKey) : QTabBar(parent), fChoosingByKey(choosingByKey) {}

protected:
  void keyPressEvent(QKeyEvent* event) override {
    // The base handler emits currentChanged before it returns, so the flag is still set when
    // Change goes out.
    const QScopedValueRollback<bool> byKey(fChoosingByKey, true);
    QTabBar::keyPressEvent(event);
  }

private:
  bool& fChoosingByKey;
};

}  // namespace

TabPanel::TabPanel(const std::vector<std::string>& captions, QWidget* parent)
    : QWidget(parent), fTabs(new PageTabs(this, fChoosingByKey)), fTabRowLimit(std::numeric_limits<int>::max()) {
  fTabs->setStyle(FormStyle::Shared());
  fTabs->setExpanding(false);
  fTabs->setDrawBase(true);
  for (const auto& caption : captions) {
    fTabs->addTab(QString::fromStdString(caption));
    fPages.push_back(new QWidget(this));
  }
  // The pages were made after the tab row and would otherwise cover it.
  fTabs->raise();
  ShowPage(0);
  // Connected only now, so that adding the first tab emits no Change.
  connect(fTabs, &QTabBar::currentChanged, this, [this](int page) {
    ShowPage(page);
    emit Change(page);
  });
}

QWidget* TabPanel::Page(int index) const {
  return index >= 0 && index < PageCount() ? fPages[index] : nullptr;
}

int TabPanel::Value() const { return fTabs->currentIndex(); }

void TabPanel::SetValue(int page) {
  if (page >= 0 && page < PageCount()) fTabs->setCurrentIndex(page);
}

std::string TabPanel::Caption(int page) const { return fTabs->tabText(page).toStdString(); }

QWidget* TabPanel::Tabs() const { return fTabs; }

int TabPanel::TabRowHeight() const { return std::max(0, std::min(fTabs->sizeHint().height(), fTabRowLimit)); }

void TabPanel::KeepTabRowAbove(int top) {
  // The limit only shrinks: tops of 40, 25 and 30 in turn leave 25.
  fTabRowLimit = std::min(fTabRowLimit, top);
  LayoutPages();
}

void TabPanel::LayoutPages() {
  fTabs->setGeometry(0, 0, width(), TabRowHeight());
  for (QWidget* page : fPages) page->setGeometry(0, 0, width(), height());
}

void TabPanel::resizeEvent(QResizeEvent*) { LayoutPages(); }

void TabPanel::ShowPage(int page) {
  for (int i = 0; i < PageCount(); ++i) fPages[i]->setVisible(i == page);
}
