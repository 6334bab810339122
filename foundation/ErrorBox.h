#pragma once
// The program's way with a failing procedure: show the error box titled with the
// procedure's name, then leave the procedure with its type's zero value (or whatever
// the caller says it gives on failure). The error does not go further up.
#include <QString>
#include <utility>

#include "Dialogs.h"
#include "VbError.h"

// Runs body(); on a vb::Error shows "number description" titled title() and returns
// onError. The title is built only when needed (it often carries the failing value).
template <class Body, class Title, class R>
R orErrorBox(Body&& body, Title&& title, R onError) {
  try {
    return std::forward<Body>(body)();
  } catch (const vb::Error& e) {
    vb::showError(e, std::forward<Title>(title)());
    return onError;
  }
}

// The same for a procedure without a result.
template <class Body, class Title>
void doOrErrorBox(Body&& body, Title&& title) {
  try {
    std::forward<Body>(body)();
  } catch (const vb::Error& e) {
    vb::showError(e, std::forward<Title>(title)());
  }
}
