#pragma once
#include <memory>
#include <string>

#include <QTextBrowser>

class QTemporaryFile;

// A read-only HTML page. The page is loaded from a text with a fresh, empty
// temporary file as its base location; the file lives as long as the page
// (or until the next page is loaded). Nothing runs scripts, reaches the
// network, follows a link or reads another file: rich layout shows more
// plainly than in a web browser. Text can be selected and copied.
class HTMLViewer : public QTextBrowser {
  Q_OBJECT
public:
  explicit HTMLViewer(QWidget* parent = nullptr);
  ~HTMLViewer() override;

  // Shows the HTML text as the page; false when no base file could be made
  // in the temporary folder (the page then shows without a base).
  bool LoadPage(const std::string& html);

  // The path of the current page's base file; "" before a page is loaded.
  std::string BasePath() const;

  // Pictures and style sheets named by the page are not read from anywhere.
  QVariant loadResource(int type, const QUrl& name) override;

protected:
  // The forms' focus mark over the page while the viewer has the focus:
  // the page is painted afresh when the focus comes and goes.
  void paintEvent(QPaintEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  std::unique_ptr<QTemporaryFile> fBaseFile;
};
