// The printed forms' texts against a copy of the table kept beside this test: every
// character counts, since the texts are the ones the centre's documents have always
// printed.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "foundation/CommonWebServer.h"
#include "foundation/FormTexts.h"
#include "foundation/Globals.h"
#include "testutils.h"

namespace {

// One row of the copy: the Russian text's id and both texts, already without their enclosing
// quotes.
struct Expected {
  int id;
  QString russian;
  QString ukrainian;
};

// The quotes keep a text's own end blanks, as in "Акт виконаних робіт № ". A field without them is
// reported, yet reading goes on with the next one.
QString unquoted(const QString& text) {
  EXPECT_TRUE(text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"')) << text.toStdString();
  return text.mid(1, text.size() - 2);
}

std::vector<Expected> copyOfTheTable() {
  QFile file(QStringLiteral(PRINTED_FORM_TEXTS));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << PRINTED_FORM_TEXTS;
  std::vector<Expected> rows;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
    if (line.startsWith(u'#')) continue;
    const QStringList fields = line.split(u'\t');
    EXPECT_EQ(fields.size(), 3) << line.toStdString();
    // A line without three fields is reported and left out, so no missing field is indexed; the
    // row count in the test then fails too.
    if (fields.size() == 3) rows.push_back({fields[0].toInt(), unquoted(fields[1]), unquoted(fields[2])});
  }
  return rows;
}

TEST(FormTextsTest, EveryEntryIsTheFormsOwnText) {
  const std::vector<Expected> expected = copyOfTheTable();
  // Seventy ids in steps of ten from 200 run up to 890, which is why 900 is refused in the next
  // test.
  ASSERT_EQ(expected.size(), 70u);
  ASSERT_EQ(FormTextTable().size(), expected.size());
  const QString historyAddress = QStringLiteral("http://") + CommonWebServerHost() + QStringLiteral("/laser/");
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Expected& e = expected[i];
    EXPECT_EQ(e.id, 200 + 10 * static_cast<int>(i));
    // Entry 280 ends in an address built at run time, so the copy holds only what precedes it.
    const QString tail = e.id == 280 ? historyAddress : QString();
    EXPECT_EQ(LoadResString(e.id), e.russian + tail) << e.id;
    EXPECT_EQ(LoadResString(e.id + 1), e.ukrainian + tail) << e.id + 1;
  }
}

// DocLanguage is shared by the whole process, so it is put back to 0 after the Ukrainian check.
TEST(FormTextsTest, AFormAsksByBaseIdInTheDocumentLanguage) {
  DocLanguage = 0;
  EXPECT_EQ(FormText(780), QStringLiteral("Акт выполненных работ №"));
  DocLanguage = 1;
  EXPECT_EQ(FormText(780), QStringLiteral("Акт виконаних робіт № "));
  DocLanguage = 0;
  // Only the base ids and their twins are entries.
  for (int id : {199, 202, 900, 101}) EXPECT_EQ(testutils::errorOf([&] { LoadResString(id); }), 326) << id;
}

}  // namespace
