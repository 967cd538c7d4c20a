#include "platform/TabPanel.h"

#include <QTabBar>

TabPanel::TabPanel(const std::vector<std::string>& captions, QWidget* parent)
    : QWidget(parent), fTabs(new QTabBar(this)) {
  fTabs->setExpanding(false);
  fTabs->setDrawBase(true);
  for (const auto& caption : captions) {
    fTabs->addTab(QString::fromStdString(caption));
    fPages.push_back(new QWidget(this));
  }
  ShowPage(0);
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

void TabPanel::LayoutPages() {
  const int tabHeight = fTabs->sizeHint().height();
  fTabs->setGeometry(0, 0, width(), tabHeight);
  for (QWidget* page : fPages) page->setGeometry(0, tabHeight, width(), height() - tabHeight);
}

void TabPanel::resizeEvent(QResizeEvent*) { LayoutPages(); }

void TabPanel::ShowPage(int page) {
  for (int i = 0; i < PageCount(); ++i) fPages[i]->setVisible(i == page);
}
