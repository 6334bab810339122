#pragma once
// How a builder finds the window that asked for its report. A builder reads the asking
// window through an interface of its own (one header each beside this one); the window
// implements it, and the program hands the print container a finder for it at start:
//
//   printing::setSource<printing::AccountSource>([]() -> printing::AccountSource* { ... });
//
// A builder asks for its source every time it runs, and gets nullptr when that window is
// not loaded (the account's receiver block prints only while the account window is).
// Tests set a fake source the same way.
#include <functional>

namespace printing {

template <class Source>
std::function<Source*()>& sourceFinder() {
  static std::function<Source*()> finder;
  return finder;
}

// The finder of a kind of source (an empty function removes it).
template <class Source>
void setSource(std::function<Source*()> finder) {
  sourceFinder<Source>() = std::move(finder);
}

// The source as it is now; nullptr when its window is not loaded or none was set.
template <class Source>
Source* source() {
  const auto& finder = sourceFinder<Source>();
  return finder ? finder() : nullptr;
}

}  // namespace printing
