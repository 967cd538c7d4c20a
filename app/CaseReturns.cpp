/*
 * Keeps the pointer behind CaseReturns(), which falls back to a record here and is never null.
 */
#include "app/CaseReturns.h"

namespace {

TCaseReturns gDefaultCaseReturns;
TCaseReturns* gCaseReturns = &gDefaultCaseReturns;

}  // namespace

TCaseReturns& CaseReturns() { return *gCaseReturns; }

void SetCaseReturns(TCaseReturns* record) {
  gCaseReturns = record != nullptr ? record : &gDefaultCaseReturns;
}
