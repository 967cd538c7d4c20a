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
