#pragma once
#include <string>
#include <vector>

#include "tests/fakes/FakeUIServices.h"

// The text pages (plain or HTML) the fake showed, in order, each as
// "title / its buttons shown", known by their forms' names: the other pages
// of an install are none of theirs.
inline std::vector<std::string> TextPagesShown(const FakeUIServices& fake) {
  std::vector<std::string> pages;
  for (const auto& shown : fake.fShown) {
    if (shown.form != "setwell-text-page" && shown.form != "setwell-html-page") continue;
    pages.push_back(shown.text + " /");
    for (const auto& button : shown.buttons) pages.back() += " " + button;
  }
  return pages;
}
