/*
 * Counts open scopes so that nested ones share one build: only the outermost Scope clears the flag
 * ClaimTooBigReport sets.
 */
#include "chart/ChartBuild.h"

namespace ChartBuild {
namespace {

int gOpenScopes = 0;
bool gTooBigReported = false;

}  // namespace

Scope::Scope() {
  if (gOpenScopes++ == 0) gTooBigReported = false;
}

Scope::~Scope() { --gOpenScopes; }

bool ClaimTooBigReport() {
  if (gOpenScopes == 0) return true;
  if (gTooBigReported) return false;
  gTooBigReported = true;
  return true;
}

}  // namespace ChartBuild
