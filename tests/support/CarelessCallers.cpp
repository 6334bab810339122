/*
 * Runs postings with wrong arguments and checks how they refuse them. Both public functions hand
 * each call to expectRefused, which reads the whole main database, runs the posting, and then
 * compares the error and the database with what a refusal must leave.
 */
#include "CarelessCallers.h"

#include <gtest/gtest.h>

#include <limits>

#include "MainDatabase.h"
#include "VbError.h"

namespace testsupport {

namespace {

void expectRefused(const char* what, const QString& value, const std::function<void()>& post) {
  const QStringList before = wholeMainDatabase();
  // Stays 0 when the posting returns normally, so a bad value that is accepted fails the check for
  // 5.
  int error = 0;
  QString description;
  try {
    post();
  } catch (const vb::Error& e) {
    error = e.number();
    description = e.description();
  }
  EXPECT_EQ(error, 5) << what << " with " << value.toStdString() << ": " << description.toStdString();
  EXPECT_FALSE(error == 5 && description.isEmpty()) << what << " with " << value.toStdString() << " says nothing";
  EXPECT_EQ(wholeMainDatabase(), before) << what << " with " << value.toStdString() << " wrote";
}

}  // namespace

void expectEachBadValueRefused(const std::vector<BadValueCase>& cases) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  for (const BadValueCase& c : cases) {
    std::vector<double> values{std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1e308, -1e308};
    // Nothing tries seven values, Zero six (with -1 but not 0), and ZeroAndNegative only the five
    // that are always wrong.
    if (c.allowed == Allowed::Nothing) values.push_back(0);
    if (c.allowed != Allowed::ZeroAndNegative) values.push_back(-1);
    for (const double v : values) expectRefused(c.what, QString::number(v), [&] { c.post(v); });
  }
}

void expectEachRefused(const std::vector<BadCallCase>& cases) {
  for (const BadCallCase& c : cases) expectRefused(c.what, QStringLiteral("its arguments"), c.post);
}

}  // namespace testsupport
