/*
 * Checks the numbers behind a chart's value axis: rounding of the top figure, label texts, and the
 * conversion of values to levels and pixel offsets. The first three tests use a
 * default-constructed TDrawChartImage with no chart, the last builds ValueScale objects directly.
 * Results are compared exactly except where powers or very large numbers bring rounding.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "ChartDrawingSupport.h"

namespace {

TEST(ValueScale, AdjustMaxScaleGivesTheTopFigure) {
  // Values up to 1 stay as they are. Above 1 a value goes to the next step of its first figure,
  // even from an exact one (7 to 8, 100 to 200). From 1000 the step is a tenth as large: 12345
  // gives 13000.
  const std::pair<double, double> cases[] = {
      {0.5, 0.5},     {1, 1},         {0, 0},          {-7, -7},           {1.5, 2},
      {7, 8},         {9.99, 10},     {10, 20},        {99, 100},          {100, 200},
      {100.5, 200},   {345, 400},     {999, 1000},     {1000, 1100},       {1000.5, 1100},
      {10000, 11000}, {12345, 13000}, {99999, 100000}, {1000000, 1100000}, {1e9, 1.1e9},
      {1234567, 1300000},
  };
  TDrawChartImage drawing;
  for (const auto& [value, top] : cases) {
    double v = value;
    drawing.AdjustMaxScale(v);
    EXPECT_EQ(v, top) << value;
  }
  double infinite = std::numeric_limits<double>::infinity();
  drawing.AdjustMaxScale(infinite);
  EXPECT_EQ(infinite, std::numeric_limits<double>::infinity());
  double huge = 1.5e300;
  drawing.AdjustMaxScale(huge);
  EXPECT_DOUBLE_EQ(huge, 1.6e300);
}

TEST(ValueScale, PrecisionAdjustedValueFollowsTheReference) {
  struct Case {
    double reference, value;
    const char* text;
  };
  // The reference sets the decimals: none at 400, one at 20 and 100, two at 8 and 10. Halves round
  // away from zero, so 0.25 gives 0.3, and a value rounded to zero loses its minus sign.
  const Case cases[] = {
      {400, 123.456, "123"},  {20, 123.456, "123.5"}, {8, 123.456, "123.46"},
      {100, 123.456, "123.5"}, {10, 123.456, "123.46"}, {1, 2.5, "2.5"},
      {0, 0, "0"},            {1300000, 100000, "100000"}, {400, 0, "0"},
      {400, -12.6, "-13"},    {20, 0.25, "0.3"},     {20, -0.04, "0.0"},
      {0.5, 0.125, "0.125"},  {-1e12, 1e12, "1e+12"}, {400, 1e17, "100000000000000000"},
  };
  TDrawChartImage drawing;
  for (const Case& c : cases) {
    EXPECT_EQ(drawing.PrecisionAdjustedValue(c.reference, c.value), c.text)
        << c.reference << " " << c.value;
  }
}

TEST(ValueScale, LabelsIgnoreTheLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied because the next setlocale call may overwrite the text behind the pointer.
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE locale";
  TDrawChartImage drawing;
  EXPECT_EQ(drawing.PrecisionAdjustedValue(20, 1.25), "1.3");
  EXPECT_EQ(TDrawChartImage::GeneralNumber(2.5), "2.5");
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(ValueScale, LevelsAndOffsets) {
  // Eleven levels split the range into tenths, so level 2 is 100000 + 1200000 / 10.
  ValueScale linear{100000, 1300000, 1200000, false};
  EXPECT_EQ(linear.Level(1), 100000);
  EXPECT_EQ(linear.Level(2), 220000);
  EXPECT_EQ(linear.Level(11), 1300000);
  EXPECT_EQ(linear.Offset(700000, 300), 150);
  EXPECT_EQ(linear.Offset(100000, 300), 0);

  // The logarithm of 100 is 2 of 3, hence 200 of 300 pixels; 0 has no logarithm and is held on the
  // axis.
  ValueScale logarithmic{0, 1000, ViewConst::Log10(1000), true};
  EXPECT_EQ(logarithmic.Level(1), 0);
  EXPECT_NEAR(logarithmic.Level(2), std::pow(10, 0.3), 1e-9);
  EXPECT_NEAR(logarithmic.Level(11), 1000, 1e-9);
  EXPECT_EQ(logarithmic.Offset(100, 300), 200);
  EXPECT_EQ(logarithmic.Offset(1, 300), 0);
  EXPECT_LT(logarithmic.Offset(0.5, 300), 0);
  EXPECT_EQ(logarithmic.Offset(0, 300), 0);

  // An empty range puts every value 1 pixel above the axis.
  EXPECT_EQ((ValueScale{0, 0, 0, false}).Offset(5, 300), 1);
  // The logarithm of 0.5 is negative, which counts as an empty range too.
  EXPECT_EQ((ValueScale{0, 0.5, ViewConst::Log10(0.5), true}).Offset(0.25, 300), 1);
  // Far off the scale the offset is held, never an undefined conversion.
  EXPECT_EQ((ValueScale{0, 1, 1e-300, false}).Offset(1e300, 300), ChartContext::kMaxPixels);
}

}  // namespace
