#pragma once
#include <string>

// Qt's warnings during a test run. A warning or worse that the running test
// does not expect (a handler that failed, a Qt call misused) fails the test,
// so a passing run prints none. Chatter of the headless platform that no
// code of ours can avoid is dropped by its exact text.
namespace QtMessages {

// Installs the tests' message handler; the test main does, once.
void Install();

// For its lifetime, a warning of exactly this text is expected: it is not
// printed and fails nothing, and the test fails unless it came (where
// `mustCome` is set; else it may come or not).
class Expect {
public:
  explicit Expect(const std::string& text, bool mustCome = true);
  ~Expect();
  Expect(const Expect&) = delete;
  Expect& operator=(const Expect&) = delete;

  int Count() const;  // how often it came so far

private:
  bool fMustCome;
};

}  // namespace QtMessages
