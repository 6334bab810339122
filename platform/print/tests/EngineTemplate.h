#pragma once
// A small page template for the engine's tests: a short page (footer at 360 points),
// four table columns (column 2 holds 10 characters a line, column 4 less than one), a
// group row with a subtotal cell, a header frame and the footer frame. It is put into
// the program's template catalogue once, from a temporary folder.
#include <QString>
#include <memory>

#include "Page.h"

namespace enginetest {

inline const QString kTemplate = QStringLiteral("rptEngineTest");

// Makes the template known to print::templates(); returns it.
std::shared_ptr<const print::Template> engineTemplate();
// A new page of it from the catalogue (load steps run).
std::unique_ptr<print::Page> newEnginePage();

}  // namespace enginetest
