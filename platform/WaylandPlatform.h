#pragma once
#include <QGuiApplication>
#include <QString>

// True where the program runs as a native Wayland client: Qt's platform
// "wayland" or one of its variants ("wayland-egl", …).
inline bool IsWaylandPlatform() { return QGuiApplication::platformName().startsWith("wayland"); }
