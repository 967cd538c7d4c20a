#include "platform/EditCommands.h"

#include <memory>
#include <optional>
#include <string>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>
#include <QTextEdit>
#include <QTimer>

#include "platform/StandingOffer.h"
#include "platform/UIServices.h"

namespace EditCommands {
namespace {

const QString kPlainText = QStringLiteral("text/plain");
const QString kUtf8Text = QStringLiteral("text/plain;charset=utf-8");

// What a command needs of the focused editor, whichever kind it is.
struct EditorState {
  bool editable = false;
  bool selection = false;
  bool copyable = false;  // a password field gives nothing away
  bool undoable = false;
  bool empty = true;
};

EditorState StateOf(const QLineEdit& field) {
  EditorState s;
  s.editable = !field.isReadOnly();
  s.selection = field.hasSelectedText();
  s.copyable = field.echoMode() == QLineEdit::Normal;
  s.undoable = field.isUndoAvailable();
  s.empty = field.text().isEmpty();
  return s;
}

EditorState StateOf(const QTextEdit& area) {
  EditorState s;
  s.editable = !area.isReadOnly();
  s.selection = area.textCursor().hasSelection();
  s.copyable = true;
  s.undoable = area.document()->isUndoAvailable();
  s.empty = area.document()->isEmpty();
  return s;
}

// Whether the clipboard offers text that Paste would insert, told by the
// kinds of data it offers: the text itself is read only when the person
// pastes, so that another program's copy that answers once is still there
// for that paste, and no text copied elsewhere passes through this program
// unasked. Asked of the desktop once after each change of the clipboard,
// not at every change of focus or selection: each asking is a round trip.
class ClipboardText : public QObject {
public:
  static ClipboardText& Watcher() {
    static QPointer<ClipboardText> watcher;
    if (!watcher) watcher = new ClipboardText;
    return *watcher;
  }
  static bool Held() {
    ClipboardText& watcher = Watcher();
    if (!watcher.fHeld) {
      const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
      watcher.fHeld = offered && (offered->hasFormat(kPlainText) || offered->hasFormat(kUtf8Text));
    }
    return *watcher.fHeld;
  }

private:
  ClipboardText() : QObject(QGuiApplication::clipboard()) {
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { fHeld.reset(); });
  }
  std::optional<bool> fHeld;
};

bool AppliesTo(Command command, const EditorState& s) {
  switch (command) {
    case Command::Undo: return s.editable && s.undoable;
    case Command::Cut: return s.editable && s.selection && s.copyable;
    case Command::Copy: return s.selection && s.copyable;
    case Command::Paste: return s.editable && ClipboardText::Held();
    case Command::Clear: return s.editable && s.selection;
    case Command::SelectAll: return !s.empty;
  }
  return false;
}

void RunOnField(Command command, QLineEdit& field) {
  switch (command) {
    case Command::Undo: field.undo(); break;
    case Command::Cut: field.cut(); break;
    case Command::Copy: field.copy(); break;
    case Command::Paste: field.paste(); break;
    case Command::Clear: field.del(); break;
    case Command::SelectAll: field.selectAll(); break;
  }
}

void RunOnArea(Command command, QTextEdit& area) {
  switch (command) {
    case Command::Undo: area.undo(); break;
    case Command::Cut: area.cut(); break;
    case Command::Copy: area.copy(); break;
    case Command::Paste: area.paste(); break;
    case Command::Clear: {
      QTextCursor cursor = area.textCursor();
      cursor.removeSelectedText();
      area.setTextCursor(cursor);
      break;
    }
    case Command::SelectAll: area.selectAll(); break;
  }
}

// The selection in every kind of data an offer of the program's may have
// been made with, whichever control made it: a field's offer has text, a
// text area's (Qt's own) text, HTML, Markdown and OpenDocument text; and
// the UTF-8 text that Wayland's programs ask for. A field's text is plain
// text written in each.
std::unique_ptr<QMimeData> SelectionData(QWidget& control) {
  QString text;
  QTextDocumentFragment selection;
  if (auto* field = qobject_cast<QLineEdit*>(&control)) {
    text = field->selectedText();
    selection = QTextDocumentFragment::fromPlainText(text);
  } else if (auto* area = qobject_cast<QTextEdit*>(&control)) {
    selection = area->textCursor().selection();
    text = selection.toPlainText();
  }
  auto data = std::make_unique<QMimeData>();
  data->setText(text);
  data->setData(kUtf8Text, text.toUtf8());
  data->setHtml(selection.toHtml());
  data->setData("text/markdown", selection.toMarkdown().toUtf8());
  QBuffer odf;
  QTextDocumentWriter writer(&odf, "ODF");
  if (writer.write(selection)) data->setData("application/vnd.oasis.opendocument.text", odf.data());
  return data;
}

// Said once the menu that chose the command has gone.
void TellNotCopied(Command command) {
  const std::string what = command == Command::Cut ? "Cut" : "Copy";
  const std::string program = QGuiApplication::applicationDisplayName().toStdString();
  QTimer::singleShot(0, qApp, [what, program] {
    UI().MessageBox(what + " could not put the text on the clipboard: the desktop has given no window of " + program +
                    " the keyboard. Choose " + what + " again.");
  });
}

// Copy and Cut while a new clipboard offer would be refused: the text goes
// into the program's offer standing on the clipboard, and a Cut removes it
// only once it is there. Where no such offer can take it, nothing changes.
void CopyWithoutTheKeyboard(Command command, QWidget& control) {
  if (!StandingOffer::Rewrite(*SelectionData(control))) {
    TellNotCopied(command);
    return;
  }
  if (command == Command::Cut) {
    if (auto* field = qobject_cast<QLineEdit*>(&control)) RunOnField(Command::Clear, *field);
    if (auto* area = qobject_cast<QTextEdit*>(&control)) RunOnArea(Command::Clear, *area);
  }
}

}  // namespace

void OnClipboardChange(QObject& receiver, const std::function<void()>& refresh) {
  ClipboardText::Watcher();  // which forgets the old text before refresh runs
  QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &receiver, refresh);
}

bool Applies(Command command, const QWidget* focus) {
  if (const auto* field = qobject_cast<const QLineEdit*>(focus)) return AppliesTo(command, StateOf(*field));
  if (const auto* area = qobject_cast<const QTextEdit*>(focus)) return AppliesTo(command, StateOf(*area));
  return false;
}

void Run(Command command, QWidget* focus) {
  if (!Applies(command, focus)) return;
  if ((command == Command::Copy || command == Command::Cut) && StandingOffer::NewOfferRefused()) {
    CopyWithoutTheKeyboard(command, *focus);
    return;
  }
  if (auto* field = qobject_cast<QLineEdit*>(focus)) RunOnField(command, *field);
  if (auto* area = qobject_cast<QTextEdit*>(focus)) RunOnArea(command, *area);
}

}  // namespace EditCommands
