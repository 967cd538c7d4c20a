// A program that takes an X11 display's clipboard and then never answers a
// request for it, as a holder that hangs, or KWin's X11 side once the
// Wayland program that held the text has gone: it puts the text given on
// the clipboard, tells so on its output once the display has heard it
// ("holds"), and then runs no event of its own again until it is ended.
//
//   deaf_clipboard_owner_program TEXT
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  QGuiApplication::clipboard()->setText(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("deaf"));
  QGuiApplication::sync();
  std::printf("holds\n");
  std::fflush(stdout);
  for (;;) ::pause();
}
