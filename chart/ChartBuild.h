#pragma once

// A chart build: the charts drawn together for one model run or window size.
// A picture too big for the platform is reported (message 32) at most once
// per build. While a Scope is open every drawing belongs to that build;
// without one, each drawing is a build of its own. Drawings for the hover
// read-out never report it: the build that drew the chart already did.
namespace ChartBuild {

class Scope {
 public:
  Scope();
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
};

// True when the report of a too big picture is still due in this build; the
// report then counts as made.
bool ClaimTooBigReport();

}  // namespace ChartBuild
