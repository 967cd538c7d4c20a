#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Run colour texts: "#"-separated, field 1 the mode (1 this run,
// 2 the last run, 3 every run), fields 2 to 16 the colour IDs of the run and
// of its copies 2 to 15.
namespace RunColorTexts {

// Mode 1 with the colour IDs 1 to 15: what a newly listed run gets.
inline constexpr const char* kDefault = "1#1#2#3#4#5#6#7#8#9#10#11#12#13#14#15";

// The colour text a table chart gives a newly listed run: mode 1, the run and all
// its copies in the chart's background colour ID (as the builder keeps it).
std::string ForTable(std::string_view backgroundID);

// A stored colour text of fewer than 16 fields is replaced by kDefault; one of 16
// or more stays as it is.
std::string Repaired(const std::string& colors);

// The colour text with its mode (field 1) replaced; the colours stay.
std::string WithMode(std::string_view colors, std::int64_t mode);

// The colour text with the run's own colour ID (field 2) replaced; one without a
// field 2 stays as it is.
std::string WithColour(std::string_view colors, std::int64_t colourID);

}  // namespace RunColorTexts
