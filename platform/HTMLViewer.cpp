/*
 * Shows HTML text without loading the resources it names: each load replaces the base file before
 * setting the text, while paint, scroll and focus handlers keep the focus mark current.
 */
#include "platform/HTMLViewer.h"

#include <QTemporaryFile>
#include <QUrl>

#include "platform/Folders.h"
#include "platform/FormStyle.h"

HTMLViewer::HTMLViewer(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

// Defined here, where QTemporaryFile is a complete type, as the unique_ptr must delete it.
HTMLViewer::~HTMLViewer() = default;

bool HTMLViewer::LoadPage(const std::string& html) {
  auto base = std::make_unique<QTemporaryFile>(QString::fromStdString(Folders::Temporary()) + "pageXXXXXX.html");
  const bool made = base->open();
  if (made) {
    base->close();  // stays on disk until the page goes
    fBaseFile = std::move(base);
  } else {
    // Dropping the previous page's file removes it from disk, so BasePath gives "" after a failed
    // load.
    fBaseFile.reset();
  }
  document()->setBaseUrl(made ? QUrl::fromLocalFile(fBaseFile->fileName()) : QUrl());
  setHtml(QString::fromStdString(html));
  return made;
}

std::string HTMLViewer::BasePath() const { return fBaseFile ? fBaseFile->fileName().toStdString() : std::string(); }

QVariant HTMLViewer::loadResource(int, const QUrl&) { return {}; }

void HTMLViewer::paintEvent(QPaintEvent* event) {
  QTextBrowser::paintEvent(event);
  FormStyle::MarkFocusedViewport(*this);
}

void HTMLViewer::scrollContentsBy(int dx, int dy) {
  QTextBrowser::scrollContentsBy(dx, dy);
  // Scrolling shifts pixels already painted, the mark among them, so it is drawn afresh.
  FormStyle::RepaintFocusedViewport(*this);
}

void HTMLViewer::focusInEvent(QFocusEvent* event) {
  QTextBrowser::focusInEvent(event);
  viewport()->update();
}

void HTMLViewer::focusOutEvent(QFocusEvent* event) {
  QTextBrowser::focusOutEvent(event);
  viewport()->update();
}
