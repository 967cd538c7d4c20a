#pragma once
#include <string>

namespace GlobalModule {

// The 25 pieces of the disclosure block in order: piece 1 the top heading,
// pieces 2, 4, 6, 9, 12, 16 and 21 section headings, the others paragraphs.
// Piece 3 is the case's fAdvisorDisclosure with each "|" turned into LF. Every
// piece ends with LF except piece 24.
void DefaultDisclosureStrs(std::string& s1, std::string& s2, std::string& s3, std::string& s4,
                           std::string& s5, std::string& s6, std::string& s7, std::string& s8,
                           std::string& s9, std::string& s10, std::string& s11, std::string& s12,
                           std::string& s13, std::string& s14, std::string& s15, std::string& s16,
                           std::string& s17, std::string& s18, std::string& s19, std::string& s20,
                           std::string& s21, std::string& s22, std::string& s23, std::string& s24,
                           std::string& s25);

// The 25 pieces joined with one LF between neighbours, for the Disclosure page.
std::string DefaultDisclosure();

}  // namespace GlobalModule
