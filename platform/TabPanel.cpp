#include "platform/TabPanel.h"

#include <QTabBar>

#include <algorithm>
#include <limits>

#include "platform/FormStyle.h"

TabPanel::TabPanel(const std::vector<std::string>& captions, QWidget* parent)
    : QWidget(parent), fTabs(new QTabBar(this)), fTabRowLimit(std::numeric_limits<int>::max()) {
  fTabs->setStyle(FormStyle::Shared());
  fTabs->setExpanding(false);
  fTabs->setDrawBase(true);
  for (const auto& caption : captions) {
    fTabs->addTab(QString::fromStdString(caption));
    fPages.push_back(new QWidget(this));
  }
  fTabs->raise();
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

int TabPanel::TabRowHeight() const { return std::max(0, std::min(fTabs->sizeHint().height(), fTabRowLimit)); }

void TabPanel::KeepTabRowAbove(int top) {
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
