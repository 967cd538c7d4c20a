#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "installer/HandOver.h"
#include "installer/LabelNumbers.h"

class SetwellStubWindow;

// One page the installer may show before it installs, in the order shown.
// Both runs take their steps from this table: the first run shows every
// row's page, the relocated copy of a split install only the rows shown
// again (the first run's acceptance of the others is why the copy runs).
struct PageBeforeInstall {
  // The page's built-in title, which names it; shown through CustomLabel
  // with titleLabel (a number of installer/LabelNumbers.h).
  std::string_view title;
  std::int64_t titleLabel = LabelNumber::kNone;
  // Shows the page when the setup has it, opening with the answer the
  // window holds; false when the person quit it (nothing is installed).
  bool (SetwellStubWindow::*show)() = nullptr;
  // The relocated run shows it again, opening with the first run's answer.
  bool shownAgain = false;
  // Where the hand-over carries the page's answer to the relocated copy;
  // null for a page whose answer is only its acceptance.
  std::string HandOver::*answer = nullptr;
};

// The table, in the order the pages show.
std::span<const PageBeforeInstall> PagesBeforeInstall();

// Copies the answers the table's rows carry (their `answer` fields) from
// one hand-over to the other: what the first run writes for its copy, and
// what the copy takes from it.
void CarryAnswers(const HandOver& from, HandOver& to);
