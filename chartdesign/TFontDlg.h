#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/FormWindow.h"

class QFont;

// Chooses a font name among the installed fonts and a size from a fixed
// list, optionally with bold, italic and underline, and shows the choice on
// the red sample "AaBbYyZz". The result is the sample itself: after OK the
// opener reads SampleFontName and SampleTextSize; the name is the one Init
// was given while the row of the face it is drawn with stays chosen. The
// close box hides the dialog with fBtnName left empty. Unlike the other chart
// style dialogs it handles no window events.
class TFontDlg : public FormWindow {
public:
  TFontDlg();

  void Init(std::int64_t size, const std::string& fontName, bool showStyles, bool bold, bool italic,
            bool underline);
  void FontNamePopup_Change();
  void FontSizePopup_Change();
  void BoldCheckBox_Action();
  void ItalicCheckBox_Action();
  void UnderlineCheckBox_Action();
  void OKBtn_Action();
  void CancelBtn_Action();

  std::string SampleFontName() const;
  double SampleTextSize() const;

private:
  void SetSampleFont(const std::function<void(QFont&)>& change);

  std::string fUnlistedName;  // the name Init was given, when the list lacks it
  int fUnlistedRow = -1;      // the row of the face that name is drawn with
};
