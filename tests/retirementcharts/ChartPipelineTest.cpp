#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <filesystem>
#include <sstream>
#include <vector>

#include "../files/TempFolder.h"
#include "FixedChartWindow.h"
#include "chart/XMLModule.h"
#include "foundation/ViewConst.h"
#include "platform/Graphics.h"

namespace {

const char* const kFileNames[] = {"AccumulationGraph.chrt", "AccumulationGraph.data", "DistributionGraph.chrt",
                                  "DistributionGraph.data", "CashFlowGraph.chrt",     "CashFlowGraph.data",
                                  "AssetsGraph.chrt",       "AssetsGraph.data"};

std::vector<std::string> ReadGraphFiles() {
  std::vector<std::string> files;
  for (const char* name : kFileNames) files.push_back(Slurp(GlobalModule::GetGraphFolder() + "/" + name));
  return files;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A two-client, 40-year case with every kind of income, run by the model;
// Ann is the first retiree.
void RunFullCase(TolvModel& model) {
  GlobalModule::SetNewCaseValues();
  GlobalModule::fFirstName1 = "Ann";
  GlobalModule::fFirstName2 = "Bob";
  GlobalModule::fClient1Age = 60;
  GlobalModule::fClient2Age = 62;
  GlobalModule::fClient1StartIncomeAge = 65;
  GlobalModule::fClient2StartIncomeAge = 68;
  GlobalModule::fDuration = 40;
  GlobalModule::fIRA1 = 600000;
  GlobalModule::fNonQualified2 = 250000;
  GlobalModule::fTotalIncomeGoal = 90000;
  GlobalModule::fIncomeInflationRate = 3;
  GlobalModule::fReliablePercent = 70;
  GlobalModule::fSocialSecurityAge1 = 67;
  GlobalModule::fSocialSecurityAmount1 = 24000;
  GlobalModule::fSocialSecurityCOLA1 = 2;
  GlobalModule::fSocialSecurityAge2 = 67;
  GlobalModule::fSocialSecurityAmount2 = 18000;
  GlobalModule::fSocialSecurityCOLA2 = 2;
  GlobalModule::fPensionAge1 = 65;
  GlobalModule::fPensionAmount1 = 15000;
  GlobalModule::fAnnuityAge2 = 70;
  GlobalModule::fAnnuityAmount2 = 8000;
  GlobalModule::fOtherIncomeAge1 = 65;
  GlobalModule::fOtherIncomeEndAge1 = 75;
  GlobalModule::fOtherIncomeAmount1 = 6000;
  GlobalModule::fLivingBenefitPurchaseAmount = 100000;
  GlobalModule::fLivingBenefitGrowthRate = 5;
  GlobalModule::fLivingBenefitWithdrawalRate = 5;
  GlobalModule::fLivingBenefitAge1 = 68;
  const int returns[] = {12, -6, 9, 15, -14, 7, 4, 18, -3, 10};
  for (int i = 1; i <= 40; ++i) model.fReturnValues[std::size_t(i)] = returns[i % 10];
  model.fAverageReturn = 0.0495;
  model.RunModel();
}

using ChartPipeline = ChartWindowTest;

}  // namespace

TEST_F(ChartPipeline, TwoCallsWriteIdenticalFilesAndReplaceTheObjects) {
  RunFullCase(fWindow.fModel);
  GlobalChart::InitChart();
  const std::vector<std::string> first = ReadGraphFiles();
  VyChart* firstAssets = GlobalChart::fVyChartAssets.get();
  EXPECT_EQ(ViewConst::gVyChart, firstAssets);

  GlobalChart::InitChart();
  EXPECT_EQ(ReadGraphFiles(), first);
  EXPECT_EQ(ViewConst::gVyChart, GlobalChart::fVyChartAssets.get());
  EXPECT_NE(GlobalChart::fVyChartAssets.get(), nullptr);
  EXPECT_EQ(GlobalChart::fChartPathCashFlow, GlobalModule::GetGraphFolder() + "/CashFlowGraph.chrt");
  EXPECT_EQ(GlobalChart::fDataPathAssets, GlobalModule::GetGraphFolder() + "/AssetsGraph.data");
  for (int repaints : fWindow.fRepaints) EXPECT_EQ(repaints, 2);

  // Each picture comes out at its canvas's size.
  const PicturePtr pictures[] = {GlobalChart::fPictureAccumulation, GlobalChart::fPictureDistribution,
                                 GlobalChart::fPictureCashFlow, GlobalChart::fPictureAssets};
  for (std::size_t i = 0; i < 4; ++i) {
    ASSERT_NE(pictures[i], nullptr);
    EXPECT_EQ(pictures[i]->Width(), fWindow.fSizes[i].width);
    EXPECT_EQ(pictures[i]->Height(), fWindow.fSizes[i].height);
  }
}

// A rebuild of the same charts leaves the files that already hold their text
// alone (a write would fail here and show the stub) and keeps the pictures,
// which a drawing of the same files would repeat.
TEST_F(ChartPipeline, ARebuildOfUnchangedChartsWritesNothingAndKeepsThePictures) {
  RunFullCase(fWindow.fModel);
  GlobalChart::InitChart();
  const PicturePtr before[] = {GlobalChart::fPictureAccumulation, GlobalChart::fPictureDistribution,
                               GlobalChart::fPictureCashFlow, GlobalChart::fPictureAssets};
  SetAtomicWriteFaults({.failAtRename = true});
  GlobalChart::InitChart();
  const PicturePtr after[] = {GlobalChart::fPictureAccumulation, GlobalChart::fPictureDistribution,
                              GlobalChart::fPictureCashFlow, GlobalChart::fPictureAssets};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i]) << i;
  for (int repaints : fWindow.fRepaints) EXPECT_EQ(repaints, 2);
}

// A chart whose files changed is drawn again, on the memory of its old
// picture, unless something still holds that picture, which stays as it was.
TEST_F(ChartPipeline, AChangedChartIsDrawnOnItsOldPictureUnlessItIsHeld) {
  RunFullCase(fWindow.fModel);
  GlobalChart::InitChart();
  const Picture* const accumulation = GlobalChart::fPictureAccumulation.get();
  const QImage accumulationBefore = accumulation->Image().copy();
  const PicturePtr heldAssets = GlobalChart::fPictureAssets;
  const QImage assetsBefore = heldAssets->Image().copy();
  GlobalModule::fIRA1 = 700000;  // new data files, the same definitions
  fWindow.fModel.RunModel();
  GlobalChart::InitChart();
  EXPECT_EQ(GlobalChart::fPictureAccumulation.get(), accumulation);
  EXPECT_NE(GlobalChart::fPictureAccumulation->Image(), accumulationBefore);
  EXPECT_NE(GlobalChart::fPictureAssets, heldAssets);
  EXPECT_EQ(heldAssets->Image(), assetsBefore);
  EXPECT_NE(GlobalChart::fPictureAssets->Image(), assetsBefore);
}

TEST_F(ChartPipeline, CanvasSizeChangeAltersOnlyTheChartSizeLines) {
  RunFullCase(fWindow.fModel);
  GlobalChart::InitChart();
  const std::vector<std::string> before = ReadGraphFiles();
  fWindow.fSizes = {{{1300, 600}, {1300, 598}, {900, 260}, {900, 281}}};
  GlobalChart::InitChart();
  const std::vector<std::string> after = ReadGraphFiles();
  int changed = 0;
  for (std::size_t f = 0; f < before.size(); ++f) {
    const std::vector<std::string> a = Lines(before[f]), b = Lines(after[f]);
    ASSERT_EQ(a.size(), b.size()) << kFileNames[f];
    for (std::size_t l = 0; l < a.size(); ++l) {
      if (a[l] == b[l]) continue;
      ++changed;
      EXPECT_TRUE(b[l].starts_with("<ChartSize ")) << kFileNames[f] << ": " << b[l];
    }
  }
  EXPECT_EQ(changed, 4);
  EXPECT_NE(after[6].find("CustomSize|900|281"), std::string::npos);
  EXPECT_EQ(GlobalChart::fPictureAssets->Height(), 281);
}

TEST_F(ChartPipeline, DeletedGraphFolderIsRecreatedAndRefilled) {
  GlobalChart::InitChart();  // the start-up run: no case, no years
  std::filesystem::remove_all(GlobalModule::GetGraphFolder());
  RunFullCase(fWindow.fModel);
  GlobalChart::InitChart();
  for (const std::string& file : ReadGraphFiles()) EXPECT_TRUE(file.starts_with("<DataFile>\n"));
  EXPECT_EQ(GlobalChart::fPictureDistribution->Width(), 1146);
}

// A name that could break the file text reads back whole, and the
// definition keeps exactly its items.
TEST_F(ChartPipeline, HostileRetireeNameReadsBackWhole) {
  RunFullCase(fWindow.fModel);
  GlobalModule::fFirstName1 = "A<B & C";
  fWindow.fModel.RunModel();
  GlobalChart::InitChart();
  const std::pair<const std::string*, std::int64_t> definitions[] = {{&GlobalChart::fChartPathCashFlow, 25},
                                                                     {&GlobalChart::fChartPathAssets, 26}};
  for (const auto& [path, items] : definitions) {
    VyStringListPtr names, types, values;
    XMLModule::ReadDataFile(*path, names, types, values);
    ASSERT_EQ(names->CountStr(), items) << *path;
    const std::int64_t caption = names->IndexOf("HorizontalLabel");
    ASSERT_GE(caption, 1);
    EXPECT_TRUE(values->GetStr(caption).starts_with("A<B & C AGE OF WITHDRAWAL$|~")) << values->GetStr(caption);
  }
  EXPECT_EQ(GlobalChart::fPictureAssets->Width(), 747);
}

// A chart whose file could not be written shows the stub, not the chart the
// old file would still draw; the other charts are drawn.
TEST_F(ChartPipeline, FailedWriteShowsThatChartsStub) {
  RunFullCase(fWindow.fModel);
  GlobalChart::InitChart();
  const std::string oldAssets = Slurp(GlobalChart::fChartPathAssets);
  // Only the cash-flow and assets definitions, long with this name, exceed the limit.
  GlobalModule::fFirstName1 = std::string(3000, 'z');
  fWindow.fModel.RunModel();
  SetAtomicWriteFaults({.failAfterBytes = 4000});
  GlobalChart::InitChart();
  EXPECT_EQ(Slurp(GlobalChart::fChartPathAssets), oldAssets);
  EXPECT_EQ(GlobalChart::fPictureCashFlow->Width(), 200);  // the stub's size
  EXPECT_EQ(GlobalChart::fPictureAssets->Width(), 200);
  EXPECT_EQ(GlobalChart::fPictureAccumulation->Width(), 1146);
  EXPECT_EQ(GlobalChart::fPictureDistribution->Width(), 1146);
  EXPECT_EQ(fWindow.fRepaints[3], 2);
}

// The printed report asks for each chart as a drawing (its lines and text
// stay lines and text on paper): drawn anew from the files of the last
// rebuild, it plays back as the screen's picture shows the chart, and the
// kept picture stays. A chart whose files could not be written is the stub
// on paper too.
TEST_F(ChartPipeline, ForPaperAChartIsDrawnAnewAsTheDrawingOfTheSameChart) {
  RunFullCase(fWindow.fModel);
  GlobalChart::InitChart();
  const std::pair<RetirementChart, PicturePtr> charts[] = {
      {RetirementChart::Accumulation, GlobalChart::fPictureAccumulation},
      {RetirementChart::Distribution, GlobalChart::fPictureDistribution},
      {RetirementChart::CashFlow, GlobalChart::fPictureCashFlow},
      {RetirementChart::Assets, GlobalChart::fPictureAssets}};
  for (const auto& [chart, kept] : charts) {
    const auto name = static_cast<int>(chart);
    EXPECT_EQ(GlobalChart::PictureAt(chart, 1), kept) << name;  // the screen's is enough
    const PicturePtr drawing = GlobalChart::PictureAt(chart, Picture::kAsDrawing);
    ASSERT_NE(drawing, nullptr) << name;
    ASSERT_TRUE(drawing->IsDrawing()) << name;
    EXPECT_EQ(drawing->Width(), kept->Width()) << name;
    EXPECT_EQ(drawing->Height(), kept->Height()) << name;

    PicturePtr played = Picture::Make(kept->Width(), kept->Height());
    Graphics(*played).DrawPicture(*drawing, 0, 0, kept->Width(), kept->Height());
    const QImage& screen = kept->Image();
    long long differing = 0;
    for (int y = 0; y < screen.height(); ++y)
      for (int x = 0; x < screen.width(); ++x) differing += played->Image().pixel(x, y) != screen.pixel(x, y);
    EXPECT_LT(differing, screen.width() * screen.height() / 1000) << name << ": " << differing << " pixels differ";
  }
  EXPECT_EQ(GlobalChart::fPictureAssets, charts[3].second);

  GlobalModule::fFirstName1 = std::string(3000, 'z');
  fWindow.fModel.RunModel();
  SetAtomicWriteFaults({.failAfterBytes = 4000});
  GlobalChart::InitChart();
  const PicturePtr stub = GlobalChart::PictureAt(RetirementChart::CashFlow, Picture::kAsDrawing);
  ASSERT_NE(stub, nullptr);
  EXPECT_TRUE(stub->IsDrawing());
  EXPECT_EQ(stub->Width(), 200);
}

TEST_F(ChartPipeline, NoWindowBuildsNothing) {
  GlobalChart::SetChartWindow(nullptr);
  GlobalChart::InitChart();
  EXPECT_EQ(GlobalChart::fPictureAssets, nullptr);
  EXPECT_FALSE(std::filesystem::exists(GlobalModule::GetGraphFolder() + "/AssetsGraph.chrt"));
}

// The four charts drawn at the design sizes into test-output/retirement-charts,
// for a person to look at.
TEST_F(ChartPipeline, DrawsTheFourChartsOfAFullCaseIntoPngFiles) {
  RunFullCase(fWindow.fModel);
  GlobalChart::InitChart();

  const std::filesystem::path folder = std::filesystem::path(TOLV_TEST_OUTPUT_DIR) / "retirement-charts";
  std::filesystem::create_directories(folder);
  const std::pair<const char*, PicturePtr> charts[] = {{"Accumulation", GlobalChart::fPictureAccumulation},
                                                       {"Distribution", GlobalChart::fPictureDistribution},
                                                       {"CashFlow", GlobalChart::fPictureCashFlow},
                                                       {"Assets", GlobalChart::fPictureAssets}};
  for (const auto& [name, picture] : charts) {
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_GT(picture->Width(), 200) << name << " is a stub";
    const std::string path = (folder / (std::string(name) + ".png")).string();
    EXPECT_TRUE(picture->Image().save(QString::fromStdString(path), "PNG")) << path;
  }
}
