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

// Whether the clipboard holds text that Paste would insert. Asked of the
// desktop once after each change of the clipboard, not at every change of
// focus or selection: reading another program's clipboard is a round trip.
class ClipboardText : public QObject {
public:
  static ClipboardText& Watcher() {
    static QPointer<ClipboardText> watcher;
    if (!watcher) watcher = new ClipboardText;
    return *watcher;
  }
  static bool Held() {
    ClipboardText& watcher = Watcher();
    if (!watcher.fHeld) watcher.fHeld = !QGuiApplication::clipboard()->text().isEmpty();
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

// The selection as Copy puts it on the clipboard: a field's text; an area's
// text, HTML and OpenDocument text, as Qt's own areas give them; and the
// UTF-8 text that Wayland's programs ask for.
std::unique_ptr<QMimeData> SelectionData(QWidget& control) {
  auto data = std::make_unique<QMimeData>();
  if (auto* field = qobject_cast<QLineEdit*>(&control)) {
    data->setText(field->selectedText());
  } else if (auto* area = qobject_cast<QTextEdit*>(&control)) {
    const QTextDocumentFragment selection = area->textCursor().selection();
    data->setHtml(selection.toHtml());
    QBuffer odf;
    QTextDocumentWriter writer(&odf, "ODF");
    if (writer.write(selection)) data->setData("application/vnd.oasis.opendocument.text", odf.data());
    data->setText(selection.toPlainText());
  }
  data->setData("text/plain;charset=utf-8", data->text().toUtf8());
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
