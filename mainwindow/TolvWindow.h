#pragma once
#include "model/TolvModel.h"

// The single main window. Its members are declared by topic as the window's
// parts arrive. It is the year model of the open case, and registers the
// model's return values as the record the case file reads and writes while
// it exists.
class TolvWindow : public TolvModel {
 public:
  TolvWindow();
  ~TolvWindow();
  TolvWindow(const TolvWindow&) = delete;
  TolvWindow& operator=(const TolvWindow&) = delete;
};

// The one main window, created on first use.
TolvWindow& TheTolvWindow();
