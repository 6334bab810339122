#pragma once
// The one check of a typed number, for the grid cells and the settings boxes alike
// (defined with the other text helpers, WorkText.cpp).
#include <QString>
#include <optional>

// The text with its "." taken as "," (as it is then stored) when it is a number that a
// field can hold; nullopt for any other text ("1o", "2x5", "", "1e999").
std::optional<QString> TypedNumber(const QString& text);
