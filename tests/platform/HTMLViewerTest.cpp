/*
 * Checks an HTML viewer control by loading small pages into it and looking at the resulting
 * document, base file and clipboard. The first test builds the viewer through a form and looks it
 * up by name; the others construct it directly. Each loads its page first, since the base file,
 * the link and the text to copy come from that load.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <filesystem>

#include "platform/ControlKinds.h"
#include "platform/EditCommands.h"
#include "platform/FormWindow.h"
#include "platform/HTMLViewer.h"

namespace {

TEST(HTMLViewer, PageLoadsWithAFreshBaseFileInTheTemporaryFolder) {
  FormWindow window(WindowRecord{});
  window.BuildForm({{"HTML viewer", "Viewer", "", 0, 0, 0, 200, 100, "", Settings(), "", {}}});
  auto* viewer = window.Control<HTMLViewer>("Viewer");
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->BasePath(), "");

  ASSERT_TRUE(viewer->LoadPage("<html><body><p>First <b>page</b></p></body></html>"));
  const std::string first = viewer->BasePath();
  EXPECT_TRUE(std::filesystem::is_regular_file(first));
  EXPECT_EQ(std::filesystem::path(first).parent_path(), std::filesystem::temp_directory_path());
  // The base URL is the file itself, not its folder; relative names in a page resolve beside it.
  EXPECT_EQ(viewer->document()->baseUrl(), QUrl::fromLocalFile(QString::fromStdString(first)));
  EXPECT_EQ(viewer->toPlainText(), "First page");

  ASSERT_TRUE(viewer->LoadPage("<html>Second</html>"));
  // `first` is a copy of the earlier path, so it can still be compared and looked up after this
  // load.
  const std::string second = viewer->BasePath();
  EXPECT_NE(second, first);
  EXPECT_FALSE(std::filesystem::exists(first));  // one base file per page
  EXPECT_TRUE(std::filesystem::exists(second));
}

TEST(HTMLViewer, ReadsNothingThePageNamesAndFollowsNoLink) {
  HTMLViewer viewer;
  viewer.LoadPage("<html><a href=\"file:///etc/passwd\">local</a> <img src=\"/etc/hostname\"></html>");
  // The running test program's own file surely exists, so a refusal to load it can't be put down
  // to a missing file.
  const std::string existing = std::filesystem::canonical("/proc/self/exe").string();
  for (const QUrl& url : {QUrl::fromLocalFile(QString::fromStdString(existing)), QUrl("https://example.com/x.png"),
                          QUrl("picture.png")}) {
    EXPECT_FALSE(viewer.loadResource(QTextDocument::ImageResource, url).isValid()) << url.toString().toStdString();
  }

  // A click on the link opens nothing.
  int clicks = 0;
  QObject::connect(&viewer, &QTextBrowser::anchorClicked, [&clicks] { ++clicks; });
  viewer.resize(300, 100);
  viewer.show();
  QTextCursor onLink(viewer.document());
  // Position 2 lies between "lo" and "cal", so the point computed from it falls inside the link's
  // text.
  onLink.setPosition(2);
  const QPoint at = viewer.cursorRect(onLink).center();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // `buttons` gives the state after the event: left held on the press, none on the release.
    QMouseEvent event(type, at, viewer.viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewer.viewport(), &event);
  }
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(viewer.source().isEmpty());
  EXPECT_TRUE(viewer.toPlainText().startsWith("local"));
}

TEST(HTMLViewer, SelectAllAndCopyTakeThePageText) {
  HTMLViewer viewer;
  viewer.LoadPage("<html><p>Copy <i>me</i></p></html>");
  EXPECT_TRUE(EditCommands::Applies(EditCommands::Command::SelectAll, &viewer));
  EXPECT_FALSE(EditCommands::Applies(EditCommands::Command::Paste, &viewer));
  // Copy takes only what is selected, so SelectAll has to run first.
  EditCommands::Run(EditCommands::Command::SelectAll, &viewer);
  EditCommands::Run(EditCommands::Command::Copy, &viewer);
  EXPECT_EQ(QApplication::clipboard()->text(), "Copy me");
}

}  // namespace
