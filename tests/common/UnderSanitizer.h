#pragma once
// True in the sanitizer's build, whose programs run several times slower: a
// test that runs a real program many times may run it fewer times there.
#if defined(__SANITIZE_ADDRESS__)  // g++
inline constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)  // clang
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif
