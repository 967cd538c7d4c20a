// The design's colours: the light palette the forms were drawn in, kept
// whatever palette the desktop hands the program (the every-window walk and
// the report run again under a dark desktop theme to show it whole).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMetaEnum>
#include <QTest>

#include "platform/DesignPalette.h"
#include "platform/FormWindow.h"
#include "tests/common/WindowWaits.h"

namespace {

// Here, on the offscreen platform with no desktop theme, the application
// has the light palette the pictures of every window and sheet were made
// with, so under a light desktop they stay what they were. Every role is
// set: a dark desktop's palette fills in none.
TEST(DesignPalette, IsTheLightPaletteOfThePicturesWithEveryRoleSet) {
  const QPalette design = DesignPalette::Colours(), light = QApplication::palette();
  const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto r = static_cast<QPalette::ColorRole>(role);
      EXPECT_EQ(design.color(group, r), light.color(group, r)) << roles.valueToKey(role) << " of group " << group;
    }
  const int roleCount = int(QPalette::NColorGroups) * int(QPalette::NColorRoles);
  const auto everyRole = (QPalette::ResolveMask(1) << roleCount) - 1;
  EXPECT_EQ(design.resolveMask(), everyRole);
}

// A desktop may change its theme while the program runs; Qt then hands the
// application another palette. A form's window carries the design's own.
TEST(DesignPalette, AFormLooksTheSameWhenTheApplicationIsHandedADarkPalette) {
  WindowRecord record;
  record.width = record.minWidth = 200;
  record.height = record.minHeight = 80;
  FormWindow form(record);
  form.BuildForm({
      {"label", "Name", "", 0, 10, 10, 80, 20, "John Smith", Settings(), "", {}},
      {"text field", "Age", "", 0, 100, 10, 60, 22, "62", Settings(), "", {}},
      {"check box", "Remind", "", 0, 10, 40, 100, 20, "Remind me", Settings().Selected(), "", {}},
  });
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form)) << WindowWaits::NotExposed(&form);
  const QImage light = form.grab().toImage();

  const QPalette handed = QApplication::palette();
  QPalette dark(QColor(50, 50, 50), QColor(40, 40, 40));
  dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
  dark.setColor(QPalette::Text, QColor(240, 240, 240));
  QApplication::setPalette(dark);
  QApplication::processEvents();
  const QImage underDark = form.grab().toImage();
  QApplication::setPalette(handed);
  EXPECT_EQ(underDark, light);
}

}  // namespace
