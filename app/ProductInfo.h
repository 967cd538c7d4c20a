#pragma once

// The maker's web page, written out in the About box and opened from it.
namespace ProductInfo {

inline constexpr char kWebAddress[] = "https://tolv.example.org/";

}  // namespace ProductInfo
