#pragma once
#include <string>

#include "platform/Clipboard.h"

// An in-memory clipboard for tests: like the desktop's, it holds either a
// text or a picture, and this program holds what it wrote.
class FakeClipboard : public Clipboard {
public:
  std::string Text() override { return fText; }
  void SetText(const std::string& text) override {
    fText = text;
    fPicture = nullptr;
    fHolder = ClipboardHolder::ThisProgram;
  }
  PicturePtr GetPicture() override { return fPicture; }
  void SetPicture(const PicturePtr& picture) override {
    fPicture = picture;
    fText.clear();
    fHolder = ClipboardHolder::ThisProgram;
  }
  ClipboardHearing Hearing() override { return fHearing; }
  ClipboardHolder Holder() override { return fHolder; }

  // A text that another program wrote.
  void SetTextOfAnotherProgram(const std::string& text) {
    SetText(text);
    fHolder = ClipboardHolder::AnotherProgram;
  }

  std::string fText;
  PicturePtr fPicture;
  ClipboardHearing fHearing = ClipboardHearing::Always;
  ClipboardHolder fHolder = ClipboardHolder::Nobody;
};
