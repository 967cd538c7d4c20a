#pragma once
#include <string>
#include <vector>

#include <QWidget>

class QTabBar;

// A tab panel: a row of tabs over pages whose controls are placed by the form
// builder. Pages count from 0; changing the page, by the user or by code,
// emits Change. The page tabs are a Tab stop of their window (a click on
// them chooses a page without taking the focus); Left and Right on them
// choose the page before or after, and they show the forms' focus mark on
// their current tab.
class TabPanel : public QWidget {
  Q_OBJECT
public:
  TabPanel(const std::vector<std::string>& captions, QWidget* parent);

  int PageCount() const { return static_cast<int>(fPages.size()); }
  QWidget* Page(int index) const;  // null outside 0..PageCount()-1
  int Value() const;               // the current page
  void SetValue(int page);
  std::string Caption(int page) const;

  QWidget* Tabs() const;
  // True while Change is emitted for a page chosen by a key on the focused
  // page tabs, which keep the focus for the next key.
  bool ChosenByKey() const { return fChoosingByKey; }

  // Lays the tab row and the pages out; the form builder calls it after
  // placing the panel, as the panel may not yet be shown. Every page covers
  // the whole panel, so a control keeps its designed place whatever height
  // the tab row takes; the tab row lies over the pages.
  void LayoutPages();

  // Keeps the tab row no taller than top (in the panel's coordinates), so
  // that it never covers a control placed there on a page.
  void KeepTabRowAbove(int top);
  int TabRowHeight() const;

signals:
  void Change(int page);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void ShowPage(int page);

  bool fChoosingByKey = false;
  QTabBar* fTabs;
  std::vector<QWidget*> fPages;
  int fTabRowLimit;
};
