#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tests/fakes/FakeUIServices.h"

// The fake UI of the installer tests: they answer Setwell's pages by name
// (fake->Answer("setwell-text-page|License Agreement", FakeUI::Press("OKBtn"))),
// and a page shown with none fails the test at once, naming the page and the
// answer to add; the page is then closed without a button, so the install
// goes on to its end.
class StrictFakeUI : public ScopedFakeUI {
public:
  StrictFakeUI() {
    (*this)->fUnanswered = [](const std::string& message) { ADD_FAILURE() << message; };
  }
};
