#pragma once
// What the library's entry points count: the objects alive and the locks held. While
// either is above zero the library must stay loaded.
namespace mdCombo {
void objectMade();
void objectGone();
}  // namespace mdCombo
