#include "tests/forms/TabWalk.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QTest>

#include "platform/FormWindow.h"
#include "tests/common/ControlsInside.h"
#include "tests/forms/EveryPage.h"

namespace {

using TabStop = FormWindow::TabStop;

std::string NameOf(const QWidget* widget) { return widget ? widget->objectName().toStdString() : "(nothing)"; }

// The stops a person can reach now: shown and enabled.
std::vector<TabStop> Reachable(const FormWindow& window) {
  std::vector<TabStop> stops;
  for (const TabStop& stop : window.TabStops()) {
    if (stop.widget->isVisibleTo(&window) && stop.widget->isEnabled()) stops.push_back(stop);
  }
  return stops;
}

bool IsStop(const std::vector<TabStop>& stops, const QWidget* widget) {
  return std::any_of(stops.begin(), stops.end(), [widget](const TabStop& s) { return s.widget == widget; });
}

// The widgets that Tab gives the focus to, in order, from the first stop
// once round (back to it), or as far as the focus stays in the window.
std::vector<QWidget*> TabRound(FormWindow& window, QWidget* first) {
  first->setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> round;
  const int most = 2 * int(window.findChildren<QWidget*>().size()) + 2;
  for (int press = 0; press < most; ++press) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != &window) break;
    QTest::keyClick(focus, Qt::Key_Tab);
    round.push_back(QApplication::focusWidget());
    if (round.back() == first) break;
  }
  return round;
}

// Tab enters a group of radio buttons at its selected one (Qt leaves the
// others a click's focus only) and the arrow keys move within the group, so
// a radio button is reached with its group.
bool InRadioGroup(const QWidget* widget) {
  const auto* radio = qobject_cast<const QRadioButton*>(widget);
  return radio && radio->group();
}

Qt::FocusPolicy PolicyWanted(const QWidget* widget) { return InRadioGroup(widget) ? Qt::ClickFocus : Qt::StrongFocus; }

bool Reached(const std::set<QWidget*>& reached, QWidget* widget) {
  if (reached.count(widget)) return true;
  if (!InRadioGroup(widget)) return false;
  const QList<QAbstractButton*> set = static_cast<QRadioButton*>(widget)->group()->buttons();
  return std::any_of(set.begin(), set.end(), [&reached](QAbstractButton* other) { return reached.count(other) > 0; });
}

// The stops of one container that carry a tab number, in the order first
// visited, must read by increasing number once the round is turned to start
// at the lowest.
std::string OrderFaults(const std::vector<TabStop>& stops, const std::vector<QWidget*>& round,
                        const std::string& where) {
  std::map<const QWidget*, std::vector<TabStop>> byContainer;
  for (QWidget* widget : round) {
    const auto stop = std::find_if(stops.begin(), stops.end(), [widget](const TabStop& s) { return s.widget == widget; });
    if (stop == stops.end() || stop->tab < 0) continue;
    auto& visited = byContainer[widget->parentWidget()];
    if (std::none_of(visited.begin(), visited.end(), [widget](const TabStop& s) { return s.widget == widget; }))
      visited.push_back(*stop);
  }
  std::string faults;
  for (auto& [container, visited] : byContainer) {
    const auto lowest = std::min_element(visited.begin(), visited.end(),
                                         [](const TabStop& a, const TabStop& b) { return a.tab < b.tab; });
    std::rotate(visited.begin(), lowest, visited.end());
    for (std::size_t i = 1; i < visited.size(); ++i) {
      if (visited[i].tab >= visited[i - 1].tab) continue;
      faults += where + ": Tab goes from " + NameOf(visited[i - 1].widget) + " (tab " +
                std::to_string(visited[i - 1].tab) + ") to " + NameOf(visited[i].widget) + " (tab " +
                std::to_string(visited[i].tab) + ") in " + ContainerName(*container) + "\n";
      break;
    }
  }
  return faults;
}

std::string WalkOnce(FormWindow& window, const std::string& where) {
  const std::vector<TabStop> stops = Reachable(window);
  if (stops.empty()) return "";
  const std::vector<QWidget*> round = TabRound(window, stops.front().widget);
  const std::set<QWidget*> reached(round.begin(), round.end());
  // What the round itself changed (a list that reloads when focused
  // disables buttons) is left out.
  const std::vector<TabStop> stillReachable = Reachable(window);
  std::string faults;
  for (const TabStop& stop : stops) {
    if ((stop.widget->focusPolicy() & PolicyWanted(stop.widget)) != PolicyWanted(stop.widget))
      faults += where + ": " + NameOf(stop.widget) + " takes the focus by its row, but neither Tab nor a click gives it\n";
    else if (IsStop(stillReachable, stop.widget) && !Reached(reached, stop.widget))
      faults += where + ": " + NameOf(stop.widget) + " takes the focus by its row, but Tab does not reach it\n";
  }
  for (QWidget* widget : reached) {
    const bool formControl = widget && window.Find(widget->objectName().toStdString()) == widget;
    if (formControl && !IsStop(window.TabStops(), widget))
      faults += where + ": " + NameOf(widget) + " takes no focus by its row, but Tab reaches it\n";
  }
  return faults + OrderFaults(stops, round, where);
}

}  // namespace

std::string WalkTab(FormWindow& window, const std::string& windowName) {
  std::string faults;
  OnEveryPage(window, windowName, [&](const std::string& where) { faults += WalkOnce(window, where); });
  return faults;
}
