/*
 * Walks the X11 display's top-level windows over the toolkit's connection and groups their titles
 * by process id. Each window must give a usable process id and must not name another machine
 * before its title is read. Every question to the display waits for its reply, and a failed one
 * counts as a missing value, so a window that closes during the walk is merely left out.
 */
#include "platform/WindowTitles.h"

#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <QGuiApplication>
#include <QString>
#include <QtGui/qguiapplication_platform.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace WindowTitles {
namespace {

// A reply of libxcb's, freed with it.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  // The 1 asks for an existing atom only: a name no program has used yet gives XCB_ATOM_NONE,
  // which Property answers with "" without asking the display.
  const Owned<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr), std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The property's value as bytes, of the type asked (any where none); ""
// where the window has none.
std::string Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
  if (property == XCB_ATOM_NONE) return "";
  const xcb_atom_t asked = type == XCB_ATOM_NONE ? static_cast<xcb_atom_t>(XCB_GET_PROPERTY_TYPE_ANY) : type;
  // The length counts 4-byte units, so at most 16384 bytes come back, which is 4096 window ids;
  // anything beyond is cut off. A property of another type than asked comes back with no bytes,
  // and so as "".
  const Owned<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, asked, 0, 4096), nullptr),
      std::free);
  if (!reply || reply->type == XCB_ATOM_NONE) return "";
  const int length = xcb_get_property_value_length(reply.get());
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())), length > 0 ? length : 0);
}

// The windows a window manager manages; without one, the root's shown
// children, which are the programs' windows themselves.
std::vector<xcb_window_t> TopLevelWindows(xcb_connection_t* connection, xcb_window_t root) {
  std::vector<xcb_window_t> windows;
  const std::string managed = Property(connection, root, Atom(connection, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
  // Takes whole ids only: 8 bytes give two windows, and a shorter rest is ignored.
  for (std::size_t at = 0; at + sizeof(xcb_window_t) <= managed.size(); at += sizeof(xcb_window_t)) {
    xcb_window_t window = 0;
    std::memcpy(&window, managed.data() + at, sizeof window);
    windows.push_back(window);
  }
  if (!windows.empty()) return windows;
  const Owned<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), std::free);
  if (!tree) return windows;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    const Owned<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, children[i]), nullptr),
        std::free);
    if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE) windows.push_back(children[i]);
  }
  return windows;
}

std::string ThisMachine() {
  // The zeroed last byte is kept out of gethostname's reach, so even a cut name ends in a null.
  char name[256] = {};
  return ::gethostname(name, sizeof name - 1) == 0 ? name : "";
}

}  // namespace

std::map<pid_t, std::vector<std::string>> ByProcess() {
  std::map<pid_t, std::vector<std::string>> titles;
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection || xcb_connection_has_error(connection)) return titles;
  // The first screen's root only.
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (!screen) return titles;
  const xcb_atom_t pidAtom = Atom(connection, "_NET_WM_PID");
  const xcb_atom_t nameAtom = Atom(connection, "_NET_WM_NAME");
  const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
  const std::string machine = ThisMachine();
  for (const xcb_window_t window : TopLevelWindows(connection, screen->root)) {
    const std::string pidBytes = Property(connection, window, pidAtom, XCB_ATOM_CARDINAL);
    // Exactly one 32-bit value, or the window is skipped; an absent property has size 0.
    if (pidBytes.size() != sizeof(std::uint32_t)) continue;
    // A window of a program on another machine names a process of that one.
    const std::string from = Property(connection, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_NONE);
    // Comparing from c_str() ignores a null stored at the end of the property. A window that names
    // no machine counts as local; if this machine's name is unknown, every window that names one
    // is skipped.
    if (!from.empty() && from.c_str() != machine) continue;
    std::uint32_t pid = 0;
    std::memcpy(&pid, pidBytes.data(), sizeof pid);
    std::string title = Property(connection, window, nameAtom, utf8);
    // The older WM_NAME is the fallback; its STRING type is Latin-1, so it is converted to UTF-8
    // here.
    if (title.empty()) {
      const std::string latin = Property(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
      title = QString::fromLatin1(latin.data(), static_cast<qsizetype>(latin.size())).toStdString();
    }
    // Whatever a program put there shows as valid UTF-8.
    if (title.empty()) continue;
    const QString shown = QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
    titles[static_cast<pid_t>(pid)].push_back(shown.toStdString());
  }
  return titles;
}

}  // namespace WindowTitles
