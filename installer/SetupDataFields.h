#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class SetwellStubWindow;

// The fields of the installer's two setup files, one row each: the file and
// the position that place it, the property it fills and how, and the values
// for which ReadData refuses the whole setup. ReadData, the tests' bundle
// writer (tests/installer/SetupBundle.h) and the setup data's fuzz program
// take the fields from here, so that a field or a refusal is one row.
namespace SetupDataFields {

// "Data", scrambled, its fields cut at "$|~"; "TextData", cut at "|#|".
enum class SetupFile { kData, kText };

struct SetupField {
  SetupFile file;
  int position;               // from 1: field n lies between separators n - 1 and n
  std::string_view property;  // the property it fills; "" for a reserved field
  void (*take)(SetwellStubWindow& window, const std::string& value);
  // The values ReadData refuses here, said as the end of its reason ("holds
  // a negative count"), and the test of a value; "" and none while every
  // value is taken.
  std::string_view refused = {};
  bool (*refuses)(const std::string& value) = nullptr;
};

// Every field of both files, each file's in position order from 1.
std::span<const SetupField> Fields();

std::string_view FileName(SetupFile file);
std::string_view Separator(SetupFile file);
// The number of fields the file has, reserved ones included.
std::size_t FieldCount(SetupFile file);

// The values of both files' fields.
struct FieldValues {
  std::vector<std::string> data, text;  // element n - 1 is field n
  const std::string& Of(const SetupField& field) const;
};

// The setup files' texts (the setup data unscrambled, both as UTF-8) cut
// into their fields; a field a text does not reach is "".
FieldValues Cut(const std::string& setupData, const std::string& setupText);

// Why ReadData refuses setup files of these values: the first field, in the
// table's order, that its row refuses; "" when it takes them.
std::string Refusal(const FieldValues& values);

// Why ReadData refuses a setup data file that it could not read.
std::string UnreadReason(const std::string& path, const std::string& why);

// Every refusal ReadData makes of what the files hold ("*" standing for any
// text): an empty setup data file, and each field's refusal. The fuzz
// program's seeds reach each.
std::vector<std::string> Refusals();

}  // namespace SetupDataFields
