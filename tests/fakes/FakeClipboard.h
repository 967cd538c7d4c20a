#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/Clipboard.h"

// An in-memory clipboard for tests: like the desktop's, it holds either a
// text or a picture, and this program holds what it wrote. Each change of
// its holder other than this program's own writes is counted, as the
// desktop tells them. Its reads answer at once, except while a holder that
// never answers holds it (fHolderAnswers false): a read asked then stays
// unanswered until another holder has taken its place, as the toolkit's
// read then gives up.
class FakeClipboard : public Clipboard {
public:
  std::string Text() override { return fText; }
  void SetText(const std::string& text) override {
    if (fHolder == ClipboardHolder::AnotherProgram && fOnTaken) fOnTaken();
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
  bool HeldHere() override { return Holder() == ClipboardHolder::ThisProgram; }
  std::uint64_t OwnerChanges() override { return fOwnerChanges; }
  std::unique_ptr<ClipboardReader> Reader() override { return std::make_unique<Reading>(*this); }

  // Who holds it as the desktop tells this program now.
  virtual ClipboardHolder Holder() { return fHolder; }

  // What the clipboard offers from now on, and its holder (Nobody: the
  // holder of what stood there has ended): a change of its holder.
  void Offer(const std::string& text, ClipboardHolder holder) {
    if (fHolder == ClipboardHolder::AnotherProgram && fOnTaken) fOnTaken();
    fText = text;
    fPicture = nullptr;
    fHolder = holder;
    ++fOwnerChanges;
  }
  // A text that another program wrote.
  void SetTextOfAnotherProgram(const std::string& text) { Offer(text, ClipboardHolder::AnotherProgram); }

  std::string fText;
  PicturePtr fPicture;
  ClipboardHearing fHearing = ClipboardHearing::Always;
  ClipboardHolder fHolder = ClipboardHolder::Nobody;
  bool fHolderAnswers = true;
  // Runs where another program's holder loses the clipboard (this program
  // or another takes it, or the holder has gone), as a tool that serves a
  // text ends once another holds the clipboard.
  std::function<void()> fOnTaken;
  std::uint64_t fOwnerChanges = 0;

private:
  class Reading : public ClipboardReader {
  public:
    explicit Reading(FakeClipboard& clipboard) : fClipboard(clipboard) {}
    void Ask() override { fAsked = true; }
    std::optional<ClipboardRead> Answer() override {
      if (!fAsked) return std::nullopt;
      const ClipboardHolder holder = fClipboard.Holder();
      if (holder == ClipboardHolder::AnotherProgram && !fClipboard.fHolderAnswers) {
        fAskedOfTheDeaf = true;
        return std::nullopt;
      }
      fAsked = false;
      if (std::exchange(fAskedOfTheDeaf, false) || holder == ClipboardHolder::Nobody) return ClipboardRead{};
      return ClipboardRead{fClipboard.Text(), holder};
    }

  private:
    FakeClipboard& fClipboard;
    bool fAsked = false;
    bool fAskedOfTheDeaf = false;  // a holder that never answers had it since
  };
};
