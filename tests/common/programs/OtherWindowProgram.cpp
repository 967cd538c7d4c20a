// Another program's window on a test's Wayland desktop, which a test clicks
// as a person clicks the window of another program: a plain Qt window of
// 800 × 600, started as a native Wayland client, that stays until it is
// ended. At that size it covers the middle of a 1600 × 1200 output wherever
// the compositor puts it.
//
//   other_window_program TITLE
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(argc > 1 ? argv[1] : "Another program");
  window.setFixedSize(800, 600);
  window.show();
  return application.exec();
}
