// Every window and dialog of Tolv and Setwell, opened as the program opens
// it: each leaves one picture in test-output/windows/, so that the whole
// program can be looked at in one place; every caption of its form must
// fit the room its control's style draws it into, with the system font;
// every control lies inside what holds it (the main window's: its own
// test's, WindowPages.EveryControlLiesInItsContainerOnItsPage); and Tab,
// walked round each page, reaches every control whose row takes the focus,
// in its container's tab order, and no other; each of those shows the focus's mark
// while it has it, and Return on a focused button presses that button; and
// a window shown modally has the window it is opened from as its parent.
// Every registered form (platform/FormRegistry.h) is walked, or the test of
// its program names it. All of it again (where the controls stand aside,
// which no ratio or theme changes) at the screen ratio 2, whose
// pictures go to test-output/windows/ratio-2/, and under a dark desktop,
// where each window must show what it shows under a light one (pictures in
// test-output/windows/dark/).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWindow>

#include "app/AboutWindow.h"
#include "app/GlobalModule.h"
#include "chart/TItemStyle.h"
#include "chart/VyChart.h"
#include "chartdesign/TChartBuilder.h"
#include "chartdesign/TChooseColorDlg.h"
#include "chartdesign/TChooseStyleDlg.h"
#include "chartdesign/TDataFileEditorDlg.h"
#include "chartdesign/TExportDataFileDlg.h"
#include "chartdesign/TFileNameDlg.h"
#include "chartdesign/TFontDlg.h"
#include "chartdesign/TImportDataFileDlg.h"
#include "chartdesign/TManageDataFilesDlg.h"
#include "chartdesign/TRunColorsDlg.h"
#include "retirementcharts/GlobalChart.h"
#include "dialogs/AdvisorInfoDlg.h"
#include "dialogs/ClientDataDlg.h"
#include "dialogs/PrintReportDlg.h"
#include "dialogs/QuickEditDlg.h"
#include "dialogs/TNameDataFile.h"
#include "foundation/GlobalsVy.h"
#include "foundation/MessageModal.h"
#include "foundation/TGatekeeperTranslocationDlg.h"
#include "installer/LeftoversEnding.h"
#include "installer/LeftoversQuestion.h"
#include "installer/LicenseAgreementWindow.h"
#include "installer/ProgramWaitWindow.h"
#include "installer/SetwellStubWindow.h"
#include "installer/TChoiceDlg.h"
#include "installer/THTMLPageDlg.h"
#include "installer/TOptionsDlg.h"
#include "installer/YesNoDialog.h"
#include "mainwindow/TolvWindow.h"
#include "mainwindow/TolvWindowForm.h"
#include "platform/Canvas.h"
#include "platform/FormRegistry.h"
#include "platform/FormWindow.h"
#include "platform/ModalOpener.h"
#include "tests/chart/ChartTestSupport.h"
#include "tests/common/DarkDesktop.h"
#include "tests/common/TestChild.h"
#include "tests/common/WindowWaits.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/forms/CaptionFit.h"
#include "tests/common/ControlsInside.h"
#include "tests/forms/DesktopColours.h"
#include "tests/forms/FocusMarks.h"
#include "tests/forms/FormNames.h"
#include "tests/forms/ReturnWalk.h"
#include "tests/forms/ScreenWalk.h"
#include "tests/forms/TabWalk.h"

namespace {

// The design's own overhangs: captions that reach a pixel or two past their
// cells or group box. No other control lies outside what holds it, where it
// would be clipped away on the screen and on paper. The main window's are
// judged by WindowPages.EveryControlLiesInItsContainerOnItsPage
// (test_mainwindow, tests/common/MainWindowLayout.h), which names a control
// with its page and the file of its row: this walk leaves them to it.
struct DesignedOverhang {
  const char* window;
  const char* control;
  int pixels;
};
constexpr DesignedOverhang kDesignedOverhangs[] = {{"client-data", "Label81", 1}, {"client-data", "Label82", 2}};

constexpr const char* kPlaceInside =
    "Place each inside the group box, rectangle or page that holds it (its row in the form file: left, top, "
    "width, height in window coordinates), or make it a control of the container it stands in; only an "
    "overhang of the design is listed in kDesignedOverhangs (tests/forms/EveryWindowTest.cpp).";

constexpr const char* kKeepTheDesignsColours =
    "Under a dark desktop theme each window shows what it shows under a light one: a form's controls take the "
    "design's colours (platform/DesignPalette, which every form window carries) where their rows name none.";

constexpr const char* kKeepAboveTheOpener =
    "A window shown modally (UI().RunModal) has the window it is opened from as its parent for the window system, "
    "which keeps it above that window: platform/ModalOpener names the innermost modal window shown, else the active "
    "window, else the program's main window, whether or not the desktop has activated a window yet.";

constexpr const char* kShowTheFocus =
    "Each control that takes the focus shows the forms' focus mark while it has it (FormStyle::DrawFocusMark: "
    "the style draws it for the controls it draws whole; a control that paints itself draws it last), at ratio 1 "
    "and 2.";

bool Designed(const std::string& window, const ControlOutside& outside) {
  return std::any_of(std::begin(kDesignedOverhangs), std::end(kDesignedOverhangs), [&](const DesignedOverhang& d) {
    return window == d.window && outside.control == d.control && outside.pixels <= d.pixels;
  });
}

// Setwell's windows are the forms of installer/; every other form, the
// foundation's message box and gatekeeper dialog too, is walked with Tolv's.
enum class Program { Tolv, Setwell };
Program ProgramOf(const RegisteredForm& form) {
  return form.file.rfind("installer/", 0) == 0 ? Program::Setwell : Program::Tolv;
}

// Looks at windows: a picture of each, the captions that do not fit, the
// controls outside their containers and the Tab key's round.
class WindowLooker {
public:
  // inspect: the window's form is inspected (once a window); opener: the
  // window it was opened from, when shown modally.
  void Look(QWidget& window, const std::string& name, bool inspect = true, const QWidget* opener = nullptr) {
    Walked(window, name);
    Measure(window, name);
    const std::filesystem::path windows = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "windows";
    const std::filesystem::path folder = windows / PictureFolder();
    std::filesystem::create_directories(folder);
    const QImage picture = window.grab().toImage();
    EXPECT_TRUE(picture.save(QString::fromStdString((folder / (name + ".png")).string())))
        << name << ": its picture could not be written to " << folder / (name + ".png");
    if (DarkDesktop::InChild())
      fColourFaults += DifferencesFromTheLightDesktop(
          window, name, picture, QImage(QString::fromStdString((windows / (name + ".png")).string())));
    if (inspect) Inspect(window, name, opener);
  }

  void Measure(QWidget& window, const std::string& name) {
    window.show();
    QApplication::processEvents();
    const CaptionMeasure measure = MeasureCaptions(window);
    fCaptions += measure.captions;
    for (const CaptionMisfit& misfit : measure.misfits) fMisfits += Describe(name, misfit) + "\n";
  }

  // The form's controls inside their containers, Tab walked round its every
  // page, and a modal window's parent.
  void Inspect(QWidget& window, const std::string& name, const QWidget* opener = nullptr) {
    if (opener) fParentFaults += ParentFault(window, name, *opener);
    auto* form = qobject_cast<FormWindow*>(&window);
    if (!form) return;
    // Where a control stands is the same at every ratio and theme: judged
    // once, in the first walk.
    if (FirstWalk() && name != "main-window") {
      for (const ControlOutside& outside : ControlsOutsideTheirContainers(*form)) {
        if (!Designed(name, outside))
          fOutside += name + ": " + outside.control + " lies " + std::to_string(outside.pixels) + " px outside " +
                      outside.container + " (" + testing::PrintToString(outside.bounds) + " in " +
                      testing::PrintToString(outside.containerBounds) + ")\n";
      }
    }
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form)) {
      fTabFaults += name + ": " + WindowWaits::NotActive(form) + ", so Tab could not be walked\n";
      return;
    }
    fTabFaults += ::WalkTab(*form, name);
    fReturnFaults += ::WalkReturn(*form, name);
    fMarkFaults += ControlsWithoutFocusMark(*form, name);
    fMarkFaults += WalkScreen(*form, name);
  }

  // A window built here, with whatever the opener does before showing it.
  template <class W>
  void Open(const std::string& name, std::function<void(W&)> prepare = {}) {
    W window;
    if (prepare) prepare(window);
    Look(window, name);
  }

  // The next modal window the program shows, opened from opener, is looked
  // at and left.
  FakeUIServices::ModalScript Script(const std::string& name, const QWidget& opener) {
    return [this, name, &opener](QWidget& window) {
      Look(window, name, true, &opener);
      window.hide();
    };
  }

  // The registered forms of the program that no opener above showed, each
  // with what to add.
  std::string Unwalked(Program program) const {
    const char* test = program == Program::Setwell ? "SetwellWindowsShowEveryCaptionAndControlWholeAndTabReachesEach"
                                                   : "TolvWindowsShowEveryCaptionAndControlWholeAndTabReachesEach";
    std::string faults;
    for (const RegisteredForm& form : RegisteredForms()) {
      if (ProgramOf(form) != program || fWalked.count(&form)) continue;
      faults += form.name + " (" + form.file + "): no opener in the every-window test: add to " + test +
                " (tests/forms/EveryWindowTest.cpp) looker.Open<" + ClassName(*form.windowClass) + ">(\"" + form.name +
                "\") for a window built there (with what its opener does before showing it as a second argument), "
                "looker.Look(dialog, \"" + form.name + "\") for a dialog built there from arguments (as the "
                "advisor dialog from the model), or fake->fModalScripts.push_back(looker.Script(\"" + form.name +
                "\", opener)) before the call that shows it modally from opener\n";
    }
    return faults;
  }

  // Fails the test once for each kind of fault found, its lines as they
  // stand (EXPECT_EQ against "" would print each line twice: in the text and
  // again in its diff).
  void ExpectNoFaults(Program program) const {
    const auto none = [](const std::string& faults, const std::string& advice = "") {
      if (!faults.empty()) ADD_FAILURE() << faults << advice;
    };
    none(Unwalked(program));
    none(fUnregistered);
    none(fMisfits, std::to_string(fCaptions) + " captions measured");
    none(fTabFaults);
    none(fReturnFaults);
    none(fOutside, kPlaceInside);
    none(fMarkFaults, kShowTheFocus);
    none(fParentFaults, kKeepAboveTheOpener);
    none(fColourFaults, kKeepTheDesignsColours);
  }

  int fCaptions = 0;
  std::string fMisfits;
  std::string fTabFaults;
  std::string fReturnFaults;
  std::string fMarkFaults;
  std::string fOutside;
  std::string fColourFaults;
  std::string fParentFaults;
  std::string fUnregistered;  // windows opened here whose class registers no form, or under another name

private:
  static std::string ParentFault(const QWidget& window, const std::string& name, const QWidget& opener) {
    const QWindow* parent = window.windowHandle() ? window.windowHandle()->transientParent() : nullptr;
    if (parent && parent == opener.windowHandle()) return "";
    return name + ": shown modally from the window \"" + opener.windowTitle().toStdString() + "\", but its parent is " +
           (parent ? "the window \"" + parent->title().toStdString() + "\"" : std::string("none")) + "\n";
  }

  // The walk at ratio 1 under a light desktop, whose pictures lie in
  // windows/; the others' lie in a folder of their own.
  static bool FirstWalk() { return !DarkDesktop::InChild() && TestChild::ScaleFactor().empty(); }

  static std::string PictureFolder() {
    if (DarkDesktop::InChild()) return "dark";
    return TestChild::ScaleFactor().empty() ? "" : "ratio-" + TestChild::ScaleFactor();
  }

  // The window's form is marked walked; a window of no registered form, or
  // looked at under a name its form does not give, is noted.
  void Walked(const QWidget& window, const std::string& name) {
    const RegisteredForm* form = RegisteredFormOf(typeid(window));
    if (!form) {
      const std::string type = ClassName(typeid(window));
      fUnregistered += name + ": opened by the every-window test, but no form of " + type +
                       " is registered: register it beside its table, " + RegistrationExample(type, name) + "\n";
      return;
    }
    fWalked.insert(form);
    if (name != form->name && name.rfind(form->name + "-", 0) != 0)
      fUnregistered += name + ": the window of form \"" + form->name + "\" (" + form->file +
                       ") is looked at under another name: open it as \"" + form->name + "\" (\"" + form->name +
                       "-...\" for another view of it)\n";
  }

  std::set<const RegisteredForm*> fWalked;
};

// Where a chart's picture has ink in the two columns at its left or right
// side (a text or line drawn past its edge, cut off there), with the picture
// to look at; "" for none.
std::string InkAtTheSides(QWidget& chart, const std::string& picture) {
  const QImage shown = chart.grab().toImage();
  const QRgb paper = shown.pixel(0, 0);
  for (int x : {0, 1, shown.width() - 2, shown.width() - 1})
    for (int y = 0; y < shown.height(); ++y)
      if (shown.pixel(x, y) != paper)
        return chart.objectName().toStdString() + " shows ink at its " + (x < 2 ? "left" : "right") +
               " edge (pixel " + std::to_string(x) + ", " + std::to_string(y) + " of its " +
               std::to_string(shown.width()) + " x " + std::to_string(shown.height()) +
               "): a text or line of the chart runs past its side, cut off there; look at "
               "test-output/windows/" + picture + ".png";
  return "";
}

class EveryWindow : public ::testing::Test {
protected:
  void SetUp() override {
    if (DarkDesktop::InChild()) {
      ASSERT_TRUE(DarkDesktop::HandedADarkPalette()) << "the desktop's theme handed no dark palette";
    }
  }

  // The walk again at the screen ratio 2 and under a dark desktop, in
  // children (the one under a dark desktop compares its pictures with the
  // ones this walk left).
  static void WalkAgainAtRatio2AndUnderADarkDesktop() {
    if (!TestChild::ScaleFactor().empty() || DarkDesktop::InChild()) return;
    TestChild::RunThisTestAtScale("2");
    const std::string why = DarkDesktop::RunThisTest();
    if (!why.empty()) GTEST_SKIP() << "not walked under a dark desktop: " << why;
  }

  ScopedFakeUI fake;
  WindowLooker looker;
};

TEST_F(EveryWindow, TolvWindowsShowEveryCaptionAndControlWholeAndTabReachesEach) {
  // Start-up with no case: the case file manager shows first, over the shown
  // main window, which the program names the opener where no other is.
  auto main = std::make_unique<TolvWindow>();
  ModalOpener::SetMainWindow(main.get());
  main->show();
  fake->fModalScripts.push_back(looker.Script("case-file-manager", *main));
  main->Init();
  looker.Look(*main, "main-window", false);  // inspected once its pictures are taken
  // The charts of a case-less start keep their texts whole: nothing of them
  // touches the chart's left or right edge.
  const std::pair<int, QWidget*> charts[] = {{TolvWindowForm::kAccumulationPage, main->AccumulationCanvas()},
                                                   {TolvWindowForm::kDistributionPage, main->DistributionCanvas()}};
  for (const auto& [page, chart] : charts) {
    const std::string caption = TolvWindowForm::kPages[page - 1].caption;
    main->TabPanel1()->SetValue(TolvWindowForm::PanelValue(page));
    looker.Look(*main, "main-window-" + caption, false);
    const std::string ink = InkAtTheSides(*chart, "main-window-" + caption);
    if (!ink.empty()) ADD_FAILURE() << "main-window, page \"" << caption << "\": " << ink;
  }
  looker.Inspect(*main, "main-window");

  looker.Open<AboutWindow>("about");
  GlobalsVy::gErrorString = "Save changes to the case \"Smith Family\" before closing?";
  fake->fModalScripts.push_back(looker.Script("message", *main));
  bool yes = false, cancel = false;
  ViewConst::YesNoCancel(999, yes, cancel);
  looker.Open<TGatekeeperTranslocationDlg>("gatekeeper");

  looker.Open<TNameDataFile>("case-name");
  TolvModel& model = *main;
  AdvisorInfoDlg advisor(model);
  advisor.Load();
  looker.Look(advisor, "advisor");
  ClientDataDlg client(model);
  client.Load();
  looker.Look(client, "client-data");
  QuickEditDlg quick(model);
  quick.Load();
  looker.Look(quick, "quick-edit");
  looker.Open<PrintReportDlg>("print-report", [](PrintReportDlg& d) {
    d.Load();
    d.EnableBtns();
  });

  // The chart design tools on a chart folder with one data file.
  const ChartFolder folder;
  XMLModule::WriteDataFile(folder / "Sales.data", "datafile", ListOf({"RunCount", "Sales", "Names"}),
                           ListOf({"variable#", "array#Dollars#4", "list##4"}),
                           ListOf({"1", "1$|~2$|~3$|~4", "a$|~b$|~c$|~d"}));
  VyChart current;
  current.Init(folder.Path());
  // The style dialog and the colour picker as their openers show them, with
  // the palette on the colour grid.
  fake->fModalScripts.push_back(looker.Script("chart-text-style", *main));
  TItemStyle style;
  style.Init();
  EditItemStyle(style, true);
  looker.Open<TFontDlg>("font", [](TFontDlg& d) { d.Init(12, "Helvetica", true, false, false, false); });
  fake->fModalScripts.push_back(looker.Script("colour-picker", *main));
  ChooseColorID();
  looker.Open<TRunColorsDlg>("run-colours", [](TRunColorsDlg& d) { d.Init("1#2#3#4#5#6#7#8#9#10#11#12#13#14#15"); });
  looker.Open<TFileNameDlg>("file-name");
  looker.Open<TChartBuilder>("chart-builder", [&](TChartBuilder& b) {
    b.Init("");
    looker.Measure(b, "chart-builder");  // its captions for a chart of variables,
    b.show();
    b.findChild<QAbstractButton*>("TableVariableBtn")->click();  // and for a table
  });
  looker.Open<TManageDataFilesDlg>("chart-folder-manager");
  looker.Open<TDataFileEditorDlg>("data-file-editor", [&](TDataFileEditorDlg& d) { d.Init(folder / "Sales.data"); });
  const DataItems items = ReadFile(folder / "Sales.data");
  looker.Open<TExportDataFileDlg>("export-data",
                                  [&](TExportDataFileDlg& d) { d.Init(items.names, items.types, items.values); });
  looker.Open<TImportDataFileDlg>("import-data",
                                  [&](TImportDataFileDlg& d) { d.Init(items.names, items.types, items.values); });

  looker.ExpectNoFaults(Program::Tolv);
  WalkAgainAtRatio2AndUnderADarkDesktop();
}

TEST_F(EveryWindow, SetwellWindowsShowEveryCaptionAndControlWholeAndTabReachesEach) {
  looker.Open<SetwellStubWindow>("setwell");
  looker.Open<LicenseAgreementWindow>("setwell-text-page");
  looker.Open<THTMLPageDlg>("setwell-html-page");
  looker.Open<YesNoDialog>("setwell-question");
  looker.Open<TChoiceDlg>("setwell-choice-page");
  looker.Open<TOptionsDlg>("setwell-option-page");
  looker.Open<ProgramWaitWindow>("setwell-wait",
                                 [](ProgramWaitWindow& w) { w.Dress("Install", "Close Other Programs"); });
  looker.Open<LeftoversQuestion>("setwell-leftovers", [](LeftoversQuestion& q) {
    q.Dress("Close Other Programs", {{4242, {"tolv", "/home/someone/Smith.tolv"}, "tolv"}}, {{4242, {"Smith"}}});
  });
  looker.Open<LeftoversEnding>("setwell-leftovers-ending");
  looker.ExpectNoFaults(Program::Setwell);
  WalkAgainAtRatio2AndUnderADarkDesktop();
}

}  // namespace
