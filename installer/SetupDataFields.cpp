/*
 * Describes the fields of the two setup files in one table: where each stands, which property it
 * belongs to and which function stores it in the window. Cut splits the texts of both files into
 * values by position, and FieldValues::Of finds the value that belongs to a row. Refusal runs the
 * rows' own tests over those values and returns the first reason found. Of does not check its
 * index, so it relies on Cut having padded the values and on the row order that is checked at
 * compile time.
 */
#include "installer/SetupDataFields.h"

#include <algorithm>
#include <iterator>

#include "foundation/Fields.h"
#include "foundation/Files.h"
#include "foundation/NumberText.h"
#include "installer/SetwellStubWindow.h"

namespace SetupDataFields {
namespace {

using Window = SetwellStubWindow;

// How a field is taken: unchanged; a Boolean, true exactly for "1"; the
// decimal number at its start (0 for none), truncated toward zero; a long
// text (ReadPlainOrHtmlText); the custom label table, cut at "|".
template <auto member>
void Text(Window& window, const std::string& value) {
  window.*member = value;
}
template <auto member>
void Flag(Window& window, const std::string& value) {
  // Anything but exactly "1" gives false, so a field missing from the file, which Cut pads with an
  // empty text, turns the option off.
  window.*member = value == "1";
}
template <auto member>
void Number(Window& window, const std::string& value) {
  window.*member = ViewConst::MyStrToInt(value);
}
template <auto member>
void LongText(Window& window, const std::string& value) {
  window.*member = window.ReadPlainOrHtmlText(value);
}
// Cut has already split the text file at "|#|", so the single bars still in the value part one
// label from the next.
void Labels(Window& window, const std::string& value) { window.fLabels = ViewConst::SplitFields(value, "|"); }
// Stores nothing, but its rows hold their positions, so that the fields after them keep their
// numbers.
void Reserved(Window&, const std::string&) {}

// A pixel field "pixels,width,height": the whole field goes to pixels first,
// then, when it is not empty, each part to its own property.
template <auto pixels, auto width, auto height>
void Pixels(Window& window, const std::string& value) {
  // For "abc,64,32" the property first holds the whole text, then height becomes 32, width 64 and
  // the property "abc".
  window.*pixels = value;
  // An empty field clears the pixels but leaves width and height as the window had them.
  if (value.empty()) return;
  window.*height = ViewConst::MyStrToInt(ViewConst::NthField(value, ",", 3));
  window.*width = ViewConst::MyStrToInt(ViewConst::NthField(value, ",", 2));
  window.*pixels = ViewConst::NthField(value, ",", 1);
}

constexpr SetupFile kData = SetupFile::kData;
constexpr SetupFile kText = SetupFile::kText;

// Each file's fields in position order, as ReadData fills them.
constexpr SetupField kFields[] = {
    {kData, 1, "fTimeStamp", Text<&Window::fTimeStamp>},
    {kData, 2, "fApplicationFolder", Flag<&Window::fApplicationFolder>},
    {kData, 3, "fExecuteAfterName", Text<&Window::fExecuteAfterName>},
    {kData, 4, "fLogoPixelStr", Pixels<&Window::fLogoPixelStr, &Window::fLogoWidth, &Window::fLogoHeight>},
    {kData, 5, "", Reserved},
    {kData, 6, "fPicturePixelStr",
     Pixels<&Window::fPicturePixelStr, &Window::fPictureWidth, &Window::fPictureHeight>},
    {kData, 7, "fPromptToReplace", Flag<&Window::fPromptToReplace>},
    {kData, 8, "fExecuteBeforeName", Text<&Window::fExecuteBeforeName>},
    {kData, 9, "fBackgroundPixelStr",
     Pixels<&Window::fBackgroundPixelStr, &Window::fBackgroundWidth, &Window::fBackgroundHeight>},
    {kData, 10, "fEncryptionLen", Number<&Window::fEncryptionLen>},
    {kData, 11, "fCenterMessage", Flag<&Window::fCenterMessage>},
    {kData, 12, "", Reserved},

    {kText, 1, "fAgreement", LongText<&Window::fAgreement>},
    {kText, 2, "fMessage", Text<&Window::fMessage>},
    {kText, 3, "fURLActual", Text<&Window::fURLActual>},
    {kText, 4, "fURLDisplayed", Text<&Window::fURLDisplayed>},
    {kText, 5, "fInfo", LongText<&Window::fInfo>},
    {kText, 6, "fLabels", Labels},
    {kText, 7, "fTargetFolder", Text<&Window::fTargetFolder>},
    {kText, 8, "fCopyright", Text<&Window::fCopyright>},
    {kText, 9, "fWindowTitle", Text<&Window::fWindowTitle>},
    {kText, 10, "fDesktopAlias", Number<&Window::fDesktopAlias>},
    {kText, 11, "fAliasTarget", Text<&Window::fAliasTarget>},
    {kText, 12, "fAliasName", Text<&Window::fAliasName>},
    {kText, 13, "fInstallationPatch", Flag<&Window::fInstallationPatch>},
    {kText, 14, "", Reserved},
    {kText, 15, "", Reserved},
    {kText, 16, "", Reserved},
    {kText, 17, "", Reserved},
    {kText, 18, "", Reserved},
    {kText, 19, "", Reserved},
    {kText, 20, "", Reserved},
    {kText, 21, "", Reserved},
    {kText, 22, "fInstallChoices", Text<&Window::fInstallChoices>},
    {kText, 23, "fInstallOptions", Text<&Window::fInstallOptions>},
    {kText, 24, "fMinOS", Text<&Window::fMinOS>},
    {kText, 25, "fMinRAM", Text<&Window::fMinRAM>},
    {kText, 26, "fCompletionURL", Text<&Window::fCompletionURL>},
    {kText, 27, "fPreInstallNotes", LongText<&Window::fPreInstallNotes>},
    {kText, 28, "fPostInstallNotes", LongText<&Window::fPostInstallNotes>},
    {kText, 29, "fPostCopy", Text<&Window::fPostCopy>},
};

// The rows the reader and the writers rely on: the data file's before the
// text file's, each file's numbered 1, 2, 3 … without a gap; a refusal
// both said and tested, or neither.
constexpr bool RowsInOrder() {
  int expected = 1;
  SetupFile file = kData;
  for (const SetupField& field : kFields) {
    // The file may change once, from data to text. A data row after a text row differs from the
    // current file and is not kText, so it fails here.
    if (field.file != file) {
      if (field.file != kText) return false;
      file = kText;
      expected = 1;
    }
    if (field.position != expected++) return false;
    // Fails when one of the two is given without the other: a test without words would give a
    // reason that breaks off, and words without a test would go unused.
    if (field.refused.empty() != (field.refuses == nullptr)) return false;
  }
  return true;
}
// A row left out, doubled or out of place stops the build, since FieldValues::Of turns positions
// straight into indexes.
static_assert(RowsInOrder(), "each setup file's rows are numbered from 1 in order, a refusal said and tested");

// The reason of a field's refusal, naming the field, its property and its file.
std::string RefusalReason(const SetupField& field) {
  // The row's refusal text ends the sentence, so it is written as a predicate without a full stop.
  // For the tenth data row the reason starts: Field 10 (fEncryptionLen) of the setup file "Data".
  return "Field " + GlobalsVy::Int2Str(field.position) + " (" + std::string(field.property) + ") of the setup file \"" +
         std::string(FileName(field.file)) + "\" " + std::string(field.refused) + ".";
}

}  // namespace

std::span<const SetupField> Fields() { return kFields; }

std::string_view FileName(SetupFile file) { return file == kData ? "Data" : "TextData"; }

std::string_view Separator(SetupFile file) { return file == kData ? "$|~" : "|#|"; }

std::size_t FieldCount(SetupFile file) {
  // As the rows have no gaps, the count is also the file's highest position: 12 for the data file,
  // 29 for the text file.
  return static_cast<std::size_t>(
      std::count_if(std::begin(kFields), std::end(kFields), [file](const SetupField& f) { return f.file == file; }));
}

const std::string& FieldValues::Of(const SetupField& field) const {
  // Position 1 is index 0. The values must come from Cut, or be as long as its result, because a
  // shorter list would be read past its end. The reference lasts as long as these values do.
  return (field.file == kData ? data : text)[static_cast<std::size_t>(field.position - 1)];
}

FieldValues Cut(const std::string& setupData, const std::string& setupText) {
  FieldValues values{ViewConst::SplitFields(setupData, Separator(kData)),
                     ViewConst::SplitFields(setupText, Separator(kText))};
  // Short files are padded with empty values and longer ones keep their extra fields: 5 data
  // fields become 12, while 14 stay 14.
  values.data.resize(std::max(values.data.size(), FieldCount(kData)));
  values.text.resize(std::max(values.text.size(), FieldCount(kText)));
  return values;
}

std::string Refusal(const FieldValues& values) {
  // Goes in table order, so a refused data field is reported before a refused text field. An empty
  // result means that no test refused its value.
  for (const SetupField& field : kFields) {
    if (field.refuses && field.refuses(values.Of(field))) return RefusalReason(field);
  }
  return {};
}

std::string UnreadReason(const std::string& path, const std::string& why) {
  return "The setup file " + ViewConst::UnreadFileText(path, why);
}

std::vector<std::string> Refusals() {
  // Lists the possible reasons without reading a file: the one for an empty file, with "*" in
  // place of its path, then one for each row that has a test, worded by the same function that
  // Refusal uses.
  std::vector<std::string> refusals = {UnreadReason("*", std::string(ViewConst::kEmptyFileWhy))};
  for (const SetupField& field : kFields) {
    if (field.refuses) refusals.push_back(RefusalReason(field));
  }
  return refusals;
}

}  // namespace SetupDataFields
