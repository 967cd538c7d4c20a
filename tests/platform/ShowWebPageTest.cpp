// An address handed to the desktop that no program could show gives a
// message naming it, the window working on meanwhile: at once where no
// opener starts, else once the opener (xdg-open, whose exit status tells)
// has given up. A page shown says nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>
#include <QTest>

#include "platform/UIServices.h"
#include "tests/common/StandInOpener.h"
#include "tests/fakes/FakeUIServices.h"

namespace {

using Texts = std::vector<std::string>;

Texts Messages(const FakeUIServices& ui) {
  Texts texts;
  for (const FakeUIServices::Shown& shown : ui.fShown)
    if (shown.what == "message") texts.push_back(shown.text);
  return texts;
}

std::string NotShown(const std::string& url) { return "The web page could not be shown. Its address is:\n" + url; }

}  // namespace

TEST(ShowWebPage, NamesTheAddressWhereNoOpenerStarts) {
  ScopedFakeUI fake;
  fake->fOpenAnswer = false;
  ShowWebPage("https://example.invalid/about");
  EXPECT_EQ(fake->fOpened, Texts{"https://example.invalid/about"});
  EXPECT_EQ(Messages(*fake), Texts{NotShown("https://example.invalid/about")});
}

// The opener that shows the page is asked first: its end comes before the
// failing one's, whose message is the last to come.
TEST(ShowWebPage, NamesTheAddressOnceTheOpenerHasGivenUp) {
  auto services = std::make_unique<DesktopOpenerUI>();
  DesktopOpenerUI& ui = *services;
  std::unique_ptr<UIServices> previous = SetUIServices(std::move(services));
  const QTemporaryDir folder;
  StandInOpener opener(folder.filePath("opener-bin").toStdString());
  const struct {
    const char* program;
    const char* url;
  } kOpeners[] = {{"/bin/true", "https://example.invalid/shown"},
                  {"/bin/false", "https://example.invalid/no-browser"},
                  {"", "https://example.invalid/no-opener"}};
  for (const auto& o : kOpeners) {
    opener.Put(o.program);
    ShowWebPage(o.url);
  }
  EXPECT_EQ(Messages(ui), Texts{NotShown("https://example.invalid/no-opener")}) << "before the openers ended";
  EXPECT_TRUE(QTest::qWaitFor([&ui] { return Messages(ui).size() >= 2; }, 10000))
      << "the openers, copies of /bin/true and /bin/false, had not ended 10 s after they started, where they take a "
         "moment: a hang";
  EXPECT_EQ(Messages(ui),
            (Texts{NotShown("https://example.invalid/no-opener"), NotShown("https://example.invalid/no-browser")}));
  SetUIServices(std::move(previous));
}
