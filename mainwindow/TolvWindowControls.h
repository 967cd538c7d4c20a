#pragma once
// The main window's controls, one list per slice of its control table in the
// table's order: X(class of the control's kind, control name). TolvWindow
// makes one accessor of each entry; each slice lists its own controls here,
// beside its rows in TolvWindowForm<Slice>.cpp.
#include <QTextEdit>

#include "platform/TabPanel.h"

// The window itself and the Disclosure page.
#define TOLV_WINDOW_CONTROLS_WINDOW(X) \
  X(TabPanel, TabPanel1)               \
  X(QTextEdit, DisclosureEdit)

// The Home page.
#define TOLV_WINDOW_CONTROLS_HOME(X)

// The Return Strings and Glossary pages.
#define TOLV_WINDOW_CONTROLS_RETURNS_GLOSSARY(X)

// The Accumulation and Distribution pages.
#define TOLV_WINDOW_CONTROLS_ACCUMULATION_DISTRIBUTION(X)

// The TolvModeler page.
#define TOLV_WINDOW_CONTROLS_TOLVMODELER(X)

// The Detail page.
#define TOLV_WINDOW_CONTROLS_DETAIL(X)

// The controls that follow on every page (slides, reference calculators,
// charts, the timer).
#define TOLV_WINDOW_CONTROLS_LATER(X)

#define TOLV_WINDOW_CONTROLS(X)                   \
  TOLV_WINDOW_CONTROLS_WINDOW(X)                  \
  TOLV_WINDOW_CONTROLS_HOME(X)                    \
  TOLV_WINDOW_CONTROLS_RETURNS_GLOSSARY(X)        \
  TOLV_WINDOW_CONTROLS_ACCUMULATION_DISTRIBUTION(X) \
  TOLV_WINDOW_CONTROLS_TOLVMODELER(X)             \
  TOLV_WINDOW_CONTROLS_DETAIL(X)                  \
  TOLV_WINDOW_CONTROLS_LATER(X)
