#pragma once
#include <functional>
#include <string>

class FormWindow;

// Shows each page of every tab panel of the window in turn (the window as it
// is when it has none) and calls visit there with where it is ("client-data
// TabPanel1 page 2 "Assets""). Each panel is put back on the page it showed,
// and the focus back where it was, or on nothing when it was nowhere.
void OnEveryPage(FormWindow& window, const std::string& windowName,
                 const std::function<void(const std::string& where)>& visit);
