#include "tests/common/QtMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string_view>
#include <vector>

#include <QString>
#include <QtGlobal>

namespace QtMessages {

namespace {

// What the offscreen platform says of window calls it does not implement;
// a shown window's size limits and raise() reach them through Qt itself.
constexpr std::string_view kPlatformChatter[] = {
    "This plugin does not support propagateSizeHints()",
    "This plugin does not support raise()",
};

struct Expectation {
  const Expect* owner;
  std::string text;
  int count;
};

// Messages may come from any thread (Qt's network and image threads).
std::mutex gMutex;
std::vector<Expectation> gExpected;
QtMessageHandler gPrevious = nullptr;

// Called with gMutex held.
std::vector<Expectation>::iterator Find(const Expect* owner) {
  return std::find_if(gExpected.begin(), gExpected.end(), [owner](const Expectation& e) { return e.owner == owner; });
}

bool TakeExpected(const std::string& text) {
  const std::lock_guard lock(gMutex);
  for (auto it = gExpected.rbegin(); it != gExpected.rend(); ++it) {
    if (it->text == text) {
      ++it->count;
      return true;
    }
  }
  return false;
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg || type == QtFatalMsg) return gPrevious(type, context, message);
  const std::string text = message.toStdString();
  if (std::find(std::begin(kPlatformChatter), std::end(kPlatformChatter), text) != std::end(kPlatformChatter)) return;
  if (TakeExpected(text)) return;
  // With its category in front, as Qt's own handler prints it.
  std::string shown = text;
  if (context.category && std::string_view(context.category) != "default") shown = context.category + (": " + text);
  ADD_FAILURE() << "Unexpected Qt message: " << shown;
}

}  // namespace

void Install() { gPrevious = qInstallMessageHandler(Handle); }

Expect::Expect(const std::string& text, bool mustCome) : fMustCome(mustCome) {
  const std::lock_guard lock(gMutex);
  gExpected.push_back({this, text, 0});
}

Expect::~Expect() {
  Expectation mine{};
  {
    const std::lock_guard lock(gMutex);
    const auto it = Find(this);
    mine = *it;
    gExpected.erase(it);
  }
  if (fMustCome) {
    EXPECT_GT(mine.count, 0) << "the Qt message \"" << mine.text << "\" never came";
  }
}

int Expect::Count() const {
  const std::lock_guard lock(gMutex);
  return Find(this)->count;
}

}  // namespace QtMessages
