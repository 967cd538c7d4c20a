#pragma once

// The pictures of the chart builder's bevel buttons, drawn by code and shared
// by name: for each chart type an "On" picture (its data kind is chosen) and
// an "Off" picture ("ChartTableOn", "ChartTableOff", "ChartColumnVariableOn",
// ..., "ChartAreaOff"), fitting buttons of 24 x 22, and "uparrow" and
// "downarrow" for buttons of 26 x 24.
namespace ChartBuilderPictures {

// Names the pictures; each is drawn on its first use. Repeated calls change
// nothing.
void Provide();

}  // namespace ChartBuilderPictures
