#pragma once

// The application's mouse cursor: the standard arrow or one of the splitter
// cursors shown over a border that can be dragged.
namespace MouseCursor {

enum class Shape { Standard, SplitterEastWest, SplitterNorthSouth };

// Shows the shape over every window of the program (nothing without an
// application object, though Current still follows it).
void Set(Shape shape);
Shape Current();

}  // namespace MouseCursor
