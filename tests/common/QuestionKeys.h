#pragma once
#include <string>

#include "tests/fakes/FakeUIServices.h"

// A question box answered by keys as a person answers it: Tab pressed some
// times, then Return. It notes the caption of the button that had the
// focus when Return came, and the name the box reported once closed
// (fBtnName: "" when no button closed it).
struct QuestionKeys {
  explicit QuestionKeys(int tabsBeforeReturn) : tabs(tabsBeforeReturn) {}

  int tabs;
  std::string focused;
  std::string answer;

  // The modal script that answers so; the object must outlive the showing.
  FakeUIServices::ModalScript Script();
};
