/*
 * Keeps the one UIServices object in force, made on first use, and shows web pages through it.
 */
#include "platform/UIServices.h"

#include "platform/QtUIServices.h"

namespace {
std::unique_ptr<UIServices> gServices;
}

UIServices& UI() {
  if (!gServices) gServices = std::make_unique<QtUIServices>();
  return *gServices;
}

std::unique_ptr<UIServices> SetUIServices(std::unique_ptr<UIServices> services) {
  std::swap(gServices, services);
  return services;
}

void ShowWebPage(const std::string& url) {
  // Holds its own copy of url, since it may run after this call has returned.
  const auto notShown = [url] { UI().MessageBox("The web page could not be shown. Its address is:\n" + url); };
  if (!UI().OpenURL(url, notShown)) notShown();
}
