#pragma once
#include <string>

#include "platform/Clipboard.h"

// An in-memory clipboard for tests: like the desktop's, it holds either a
// text or a picture.
class FakeClipboard : public Clipboard {
public:
  std::string Text() override { return fText; }
  void SetText(const std::string& text) override {
    fText = text;
    fPicture = nullptr;
  }
  PicturePtr GetPicture() override { return fPicture; }
  void SetPicture(const PicturePtr& picture) override {
    fPicture = picture;
    fText.clear();
  }
  ClipboardHearing Hearing() override { return fHearing; }

  std::string fText;
  PicturePtr fPicture;
  ClipboardHearing fHearing = ClipboardHearing::Always;
};
