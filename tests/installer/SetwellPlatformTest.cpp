/*
 * Checks how Qt's command line is derived from environment variables and the program's arguments.
 * Each row of one table pairs a set of variables and an argument list with the command line
 * expected back. Most rows start from one Wayland environment and change a single variable, so a
 * failing row points to the condition that broke. The variables are passed in as a value, so the
 * desktop the test runs on does not affect the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/SetwellPlatform.h"

namespace {

// Joins the words with single spaces, so {"setwell", "-style", "fusion"} becomes "setwell -style
// fusion". Word boundaries are lost: an argument that itself holds a space would look like two.
std::string ArgumentLine(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

}  // namespace

// Only a Wayland desktop that offers XWayland, where nobody chose a
// platform, makes Setwell an X11 client; everywhere else Qt chooses as ever.
TEST(SetwellPlatform, OnAWaylandDesktopWithXWaylandSetwellRunsAsAnX11Client) {
  const SetwellPlatform::Variables wayland = {
      {"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}};
  const auto with = [&](const std::string& name, const std::string& value) {
    // Changes a copy, so the shared baseline stays intact for the other rows.
    SetwellPlatform::Variables variables = wayland;
    // Overwrites a variable of the baseline, such as DISPLAY, or adds one it lacks, such as
    // QT_QPA_PLATFORM.
    variables[name] = value;
    return variables;
  };
  const auto without = [&](const std::string& name) {
    SetwellPlatform::Variables variables = wayland;
    // Leaves the variable unset, which is a different input from an empty value; DISPLAY is tested
    // both ways.
    variables.erase(name);
    return variables;
  };
  const struct Case {
    const char* desktop;
    SetwellPlatform::Variables variables;
    std::vector<std::string> arguments;
    // The whole line, program name first: an added "-platform xcb" must come directly after it,
    // ahead of the caller's own options.
    std::string expected;
  } cases[] = {
      {"Wayland with XWayland", wayland, {"setwell"}, "setwell -platform xcb"},
      {"no session type", without("XDG_SESSION_TYPE"), {"setwell"}, "setwell -platform xcb"},
      {"no Wayland socket named", without("WAYLAND_DISPLAY"), {"setwell"}, "setwell -platform xcb"},
      {"Qt's own options kept", wayland, {"setwell", "-style", "fusion"}, "setwell -platform xcb -style fusion"},
      {"an empty platform is none", with("QT_QPA_PLATFORM", ""), {"setwell"}, "setwell -platform xcb"},
      {"Wayland without XWayland", without("DISPLAY"), {"setwell"}, "setwell"},
      {"an empty display is none", with("DISPLAY", ""), {"setwell"}, "setwell"},
      {"the user chose Wayland", with("QT_QPA_PLATFORM", "wayland"), {"setwell"}, "setwell"},
      {"the user chose offscreen", with("QT_QPA_PLATFORM", "offscreen"), {"setwell"}, "setwell"},
      {"an argument chose", wayland, {"setwell", "-platform", "wayland"}, "setwell -platform wayland"},
      {"an argument with two dashes", wayland, {"setwell", "--platform", "wayland"}, "setwell --platform wayland"},
      {"X11", {{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}}, {"setwell"}, "setwell"},
      {"a text console", {{"XDG_SESSION_TYPE", "tty"}, {"DISPLAY", ":0"}}, {"setwell"}, "setwell"},
      {"no desktop", {}, {"setwell"}, "setwell"},
  };
  for (const Case& c : cases) {
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the label tells
    // which row failed.
    EXPECT_EQ(ArgumentLine(SetwellPlatform::QtArguments(c.variables, c.arguments)), c.expected) << c.desktop;
  }
}
