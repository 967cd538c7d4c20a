#pragma once
#include <string>

class FormWindow;

// Walks the Tab key round a shown form window as a person would, once for
// every page of each of its tab panels, and returns one line for each control
// whose row says it takes the focus but that Tab does not reach, and for each
// container whose controls Tab visits out of their tab numbers' order
// ("" when there is none). The window must be the active one; its pages are
// left as they were.
std::string WalkTab(FormWindow& window, const std::string& windowName);
