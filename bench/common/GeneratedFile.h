#pragma once
// The files the benchmarks make for themselves (the centre databases, the grown copy of
// one) are slow to make, so each is kept with a mark beside it (FILE.mark) that names
// what was made, and reused while the mark names what is asked for.
//
// A benchmark never deletes or overwrites a file it did not make. A file that stands
// where one is to be made is left as it is: without a mark it is not the benchmarks' at
// all (a workstation's own database given by mistake) and is refused; with the mark of
// something else the benchmarks made (another size), the file asked for is made, or
// found, beside it, under a name that carries a digest of its mark.
#include <QString>
#include <functional>

namespace bench {

// The file that `mark` names at `path`, made by `make` when there is none: `make` writes
// the path it is given, a scratch file in a folder beside `path`, which takes its place
// together with its mark once it is whole, so that a run stopped half way leaves no file
// that seems made. Error 3000 for a file at `path` that has no mark.
QString generatedFile(const QString& path, const QString& mark, const std::function<void(const QString& to)>& make);

// Where the file of `mark` goes when `path` holds a file made for another mark.
QString besideFile(const QString& path, const QString& mark);

}  // namespace bench
