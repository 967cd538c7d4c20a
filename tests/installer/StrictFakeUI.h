#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QWidget>

#include <algorithm>
#include <string>

#include "installer/PagesBeforeInstall.h"
#include "installer/SetwellStubWindow.h"
#include "platform/FormWindow.h"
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

  // For a test that follows the install through the pages before it and
  // answers only those it is about: every other page of a row of the table
  // (installer/PagesBeforeInstall), known by its title as the window shows
  // it, is accepted by its default button, so that a page added to the
  // table needs no answer here. A page of the table with no default button
  // fails the test, named, and so does a page no answer and no row names,
  // with both remedies, the row first; each is closed without a button.
  void AcceptPagesBeforeInstall(const SetwellStubWindow& window) {
    (*this)->fOtherwise = [&window](QWidget& page) {
      const std::string shown = "page " + FakeUIServices::PageName(page) + " \"" + page.windowTitle().toStdString() +
                                "\"";
      const auto rows = PagesBeforeInstall();
      const auto row = std::find_if(rows.begin(), rows.end(), [&](const PageBeforeInstall& r) {
        return window.CustomLabel(std::string(r.title), window.Label(r.titleLabel)) == page.windowTitle().toStdString();
      });
      const auto* form = qobject_cast<const FormWindow*>(&page);
      QAbstractButton* accept = form ? form->DefaultButton() : nullptr;
      if (row == rows.end()) {
        ADD_FAILURE() << shown << " shown with no answer, and no row of " << kPagesTable << " has its title, where "
                      << "this test accepts the pages before the install as the table lists them: a page before the "
                      << "install is shown by its row (PagesBeforeInstall.* names the step it misses); a page this "
                      << "test is about it answers: " << FakeUIServices::RemedyFor(page);
      } else if (accept) {
        accept->click();
      } else {
        ADD_FAILURE() << shown << ", the page of the row \"" << row->title << "\" of " << kPagesTable
                      << ", has no default button to accept it by: make its accept button the default button "
                      << "(Settings().Default() in its form's row)";
      }
      return true;
    };
  }

 private:
  static constexpr const char* kPagesTable = "kPagesBeforeInstall (installer/PagesBeforeInstall.cpp)";
};
