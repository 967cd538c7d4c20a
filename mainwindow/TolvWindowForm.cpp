/*
 * Builds the main window's record and its complete list of control rows, and answers questions
 * about pages from the same kPages table. Table runs the slices one after another on a single
 * vector, so the order of its calls is the creation order of the controls. The registration object
 * at the end ties both builders to the form's name.
 */
#include "mainwindow/TolvWindowForm.h"

#include "foundation/Utf8.h"
#include "mainwindow/TolvWindow.h"
#include "platform/FormRegistry.h"

namespace TolvWindowForm {

WindowRecord Record() {
  WindowRecord r;
  r.width = r.minWidth = 1226;
  r.height = r.minHeight = 655;
  r.maxWidth = r.maxHeight = 32000;
  r.frame = Frame::Document;
  r.title = "Tolv Income Modeler";
  r.closeBox = r.minimizeBox = r.maximizeBox = true;
  r.resizable = true;
  return r;
}

void PageRows::Add(const char* kind, const char* name, const char* parent, int left, int top, int width,
                   int height, const char* text, Settings settings, std::vector<EventBinding> events) {
  // The empty string before the events is the picture slot, so a row that needs a picture is
  // pushed directly, as AddRandomizer does.
  fRows.push_back({kind, name, parent, fPage, left, top, width, height, text, std::move(settings), "",
                   std::move(events)});
}

Settings ValueCell() { return Settings().Fill({255, 255, 255}); }

namespace RowSettings {
Settings Cell(Rgb fill, int tab) { return Settings().Fill(fill).Tab(tab); }
Settings Left(int tab) { return Settings().Alignment(Align::Left).Tab(tab); }
Settings Centre(int tab) { return Settings().Alignment(Align::Center).Tab(tab); }
Settings TabStop(int tab) { return Settings().Tab(tab); }
}  // namespace RowSettings

void AddRandomizer(Rows& rows, int page, const char* name, const char* parent, int left, int top, int tab,
                   void (TolvWindow::*action)()) {
  rows.push_back({"bevel button", name, parent, page, left, top, 144, 37, "", Settings().Tab(tab), "randomizer",
                  {On(Event::Action, action)}});
}

Rows Table() {
  Rows rows;
  kWindowSlice.add(rows);
  // Presentation and Reference Calcs have an empty slice, so add is null for them and has to be
  // tested before the call.
  for (const WindowPage& page : kPages)
    if (page.slice.add) page.slice.add(rows);
  kLaterSlice.add(rows);
  return rows;
}

std::string PanelCaptions() {
  std::string captions;
  // The line break goes in front of every caption but the first, so the text neither starts nor
  // ends with an empty line.
  for (const WindowPage& page : kPages) captions += (captions.empty() ? "" : "\n") + std::string(page.caption);
  return captions;
}

// Unused report slots hold a null entry and are skipped. For example, "detail random" matches in
// the row at index 7 and gives page 8 with DetailRandomRadio, while an unknown name gives no
// value.
std::optional<EntryPage> PageOfEntry(const std::string& entry) {
  for (std::size_t page = 0; page < std::size(kPages); ++page)
    for (const PrintedAs& printed : kPages[page].report)
      if (printed.entry && Utf8::EqualsIgnoreCase(printed.entry, entry))
        return EntryPage{static_cast<int>(page) + 1, printed.radio};
  return std::nullopt;
}

const FormRegistration<TolvWindow> kTolvWindowForm("main-window", Record, Table);

}  // namespace TolvWindowForm
