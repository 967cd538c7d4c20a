#pragma once
// A benchmark of windows runs headless, in a home of its own (the chart
// files of model runs and the report go there). Made before the
// QApplication, it lasts as long as the program.
#include <QTemporaryDir>
#include <cstdlib>

class OffscreenHome {
 public:
  OffscreenHome() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("HOME", fHome.path().toLocal8Bit().constData(), 1);
    setenv("XDG_CONFIG_HOME", fHome.path().toLocal8Bit().constData(), 1);
  }
  QString FilePath(const QString& name) const { return fHome.filePath(name); }

 private:
  QTemporaryDir fHome;
};
