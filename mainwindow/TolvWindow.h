#pragma once
#include "app/CaseReturns.h"

// The single main window. Its members are declared by topic as the window's
// parts arrive. It holds the case's return values and registers them as the
// record the case file reads and writes while it exists.
class TolvWindow : public TCaseReturns {
 public:
  TolvWindow();
  ~TolvWindow();
  TolvWindow(const TolvWindow&) = delete;
  TolvWindow& operator=(const TolvWindow&) = delete;
};

// The one main window, created on first use.
TolvWindow& TheTolvWindow();
