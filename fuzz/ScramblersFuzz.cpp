// The scramblers' readers over any bytes, and each scrambler undone by its
// reader. The first byte gives the length of the password taken from the input.
#include <string>

#include "foundation/Scramblers.h"
#include "foundation/Utf8.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ScopedQuietUI ui;
  const std::size_t passwordLength = std::min<std::size_t>(FuzzSupport::TakeByte(data, size) % 16, size);
  const std::string password(reinterpret_cast<const char*>(data), passwordLength);
  const std::string text(reinterpret_cast<const char*>(data) + passwordLength, size - passwordLength);

  std::string scrambled = text;
  ViewConst::DecryptStr(scrambled);
  scrambled = text;
  FuzzSupport::ReachedOne("not fast-scrambled", !ViewConst::FastDecrypt(scrambled));
  scrambled = text;
  ViewConst::DecryptMessage(scrambled, password);

  std::string plain = ViewConst::Encrypt(text);
  ViewConst::DecryptStr(plain);
  FuzzSupport::Require(plain == text, "DecryptStr undoes Encrypt");

  plain = text;
  ViewConst::EncryptMessage(plain, password);
  ViewConst::DecryptMessage(plain, password);
  FuzzSupport::Require(plain == text, "DecryptMessage undoes EncryptMessage");

  if (!text.empty()) {
    plain = text;
    ViewConst::FastEncrypt(plain);
    FuzzSupport::Require(ViewConst::FastDecrypt(plain) && plain == text, "FastDecrypt undoes FastEncrypt");
  }
  return 0;
}
