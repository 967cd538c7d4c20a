#pragma once
#include <functional>
#include <optional>
#include <string>

#include <QStringList>

// An end of the program's process that the program did not plan is said all
// the same. The toolkit ends the process itself where it loses its
// connection to the display (a display server that ended or dropped the
// program, an XWayland that a compositor stops and starts), and a library
// may call exit() from deep inside; such an end leaves no box behind, and
// the person sees a window flash and go. Once armed, such an end starts
// this program's executable anew, on a connection of its own, to say in a
// box of its own what the program would have had to say, with the last
// warning the toolkit gave.
namespace UnplannedEnd {

// What a process started anew to say an end is to say; none for an
// ordinary start. The program shows it and ends with a status other than
// 0.
std::optional<std::string> ToSay(const QStringList& arguments);

// From now on an end that is not planned says what `said` gives then, the
// toolkit's last warning after it ("" says nothing: nothing is amiss).
void Arm(std::function<std::string(const std::string& warning)> said);

// The program ends as it planned: nothing more is said.
void Planned();

}  // namespace UnplannedEnd
