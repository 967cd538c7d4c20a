#pragma once
#include <string>
#include <vector>

#include <QRect>

class FormWindow;
class QWidget;

// A shown control of a form that lies outside the widget holding it (its
// group box, rectangle, tab page or the window's designed area).
struct ControlOutside {
  std::string control;
  int pixels;             // how far it reaches past its container's sides, at most
  std::string container;  // as ContainerName names it
  QRect bounds, containerBounds;  // in window coordinates
};

std::vector<ControlOutside> ControlsOutsideTheirContainers(const FormWindow& window);

// A container by its name; the window's designed area ("the window") and a
// tab panel's pages ("a page of TabPanel1") have none.
std::string ContainerName(const QWidget& container);
