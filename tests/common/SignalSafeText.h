#pragma once
#include <cstddef>

// A text made without allocating, as a signal handler must make one: texts
// and numbers put in turn into a buffer of its own, cut at its size, always
// ended by a NUL.
template <std::size_t kSize>
class SignalSafeText {
public:
  SignalSafeText& operator<<(const char* text) {
    while (*text != '\0' && fLength + 1 < kSize) fText[fLength++] = *text++;
    fText[fLength] = '\0';
    return *this;
  }

  // A number that is no less than zero (a pid, a signal); a negative one
  // counts as zero.
  SignalSafeText& operator<<(long number) {
    char digits[24];
    std::size_t count = 0;
    unsigned long rest = number < 0 ? 0 : static_cast<unsigned long>(number);
    do {
      digits[count++] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
    while (count > 0 && fLength + 1 < kSize) fText[fLength++] = digits[--count];
    fText[fLength] = '\0';
    return *this;
  }

  const char* Text() const { return fText; }
  std::size_t Length() const { return fLength; }

private:
  char fText[kSize] = {};
  std::size_t fLength = 0;
};
