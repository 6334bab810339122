// Files and folders that exist, and the open-file and folder dialogs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Dialogs.h"
#include "VbError.h"
#include "foundation/FileUtils.h"
#include "qt_print.h"

namespace {

// Records what the open-file dialog was asked; answers from a list (an error first,
// when asked to fail).
class RecordingDialogs final : public vb::DialogSeam {
 public:
  // Construction makes this object the program's dialogs and destruction clears them to null, so
  // it must outlive each call under test, and two of them must not overlap.
  RecordingDialogs() { vb::setDialogs(this); }
  ~RecordingDialogs() override { vb::setDialogs(nullptr); }
  std::vector<vb::FileDialogRequest> asked;
  std::vector<QString> messages;
  // How many coming openFile calls still throw; each throw takes one off.
  int failures = 0;
  // Shared by openFile and chooseFolder; left unset, it stands for a cancelled dialog.
  std::optional<QString> answer;

  int msgBox(const QString& prompt, int, const QString&) override {
    messages.push_back(prompt);
    return vb::vbOK;
  }
  std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
  std::optional<QString> openFile(const vb::FileDialogRequest& r) override {
    // Recorded before the throw, so asked counts failed attempts as well.
    asked.push_back(r);
    if (failures > 0) {
      --failures;
      throw vb::Error(5, QStringLiteral("Недопустимый вызов процедуры"));
    }
    return answer;
  }
  std::optional<QString> saveFile(const vb::FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> chooseFolder(const QString&, const QString& initial) override {
    folderStart = initial;
    return answer;
  }
  std::optional<std::uint32_t> chooseColor(std::uint32_t) override { return std::nullopt; }
  QString folderStart;
};

// Puts a NUL wherever the text has '|': fromUtf8 on a plain char pointer stops at the first NUL,
// so an expected value with NULs inside can't be written directly.
QString nul(const char* text) {
  QString s = QString::fromUtf8(text);
  s.replace(QLatin1Char('|'), QChar(u'\0'));
  return s;
}

}  // namespace

TEST(FileUtils, FilesAndFoldersThatExist) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("база [копия] #1.mdb"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(dir.path()));
  EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("нет.mdb"))));
  EXPECT_FALSE(FileExists(QString()));
  EXPECT_TRUE(DirExists(dir.path()));
  EXPECT_TRUE(DirExists(dir.path() + QLatin1Char('/')));
  EXPECT_TRUE(DirExists(file));  // a file counts too
  EXPECT_FALSE(DirExists(dir.filePath(QStringLiteral("нет"))));
}

// Items split at ';' are each ended by a NUL, and one more NUL closes the list. An odd count gets
// "*.*" added to complete the last pair: "a;;b;" gives a, an empty item and b, then "*.*", while
// the trailing ';' adds nothing. A lone "*.*" instead gets an empty description before it.
TEST(FileUtils, FilterTexts) {
  const struct {
    const char* items;
    const char* filter;  // "|" stands for NUL
  } cases[] = {
      {"*.*", "|*.*||"},
      {"*.xls;*.xls", "*.xls|*.xls||"},
      {"Картинки;*.jpg;*.gif", "Картинки|*.jpg|*.gif|*.*||"},
      {"*.jpg;*.jpg*;.gif;*.gif", "*.jpg|*.jpg*|.gif|*.gif||"},
      {"a;;b;", "a||b|*.*||"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildFilterString(QString::fromUtf8(c.items)), nul(c.filter)) << c.items;
}

TEST(FileUtils, OpenFileDialogTakesOnlyWhatExists) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Server.yex"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  RecordingDialogs d;
  d.answer = file;
  EXPECT_EQ(ShowOpenFileDialog(QStringLiteral("Путь к базе"), dir.path(), file, QStringLiteral("*.yex;*.yex")), file);
  // Neither the folder nor the file exists, so both reach the dialog empty; with no filter given,
  // the all-files one is used.
  EXPECT_EQ(ShowOpenFileDialog(QStringLiteral("Логотип"), dir.filePath(QStringLiteral("нет")),
                               dir.filePath(QStringLiteral("нет.jpg"))),
            file);
  d.answer.reset();
  EXPECT_EQ(ShowOpenFileDialog(QStringLiteral("Отмена")), QString());
  ASSERT_EQ(d.asked.size(), 3u);
  EXPECT_EQ(d.asked[0].title, QStringLiteral("Путь к базе"));
  EXPECT_EQ(d.asked[0].initialDir, dir.path());
  EXPECT_EQ(d.asked[0].initialName, file);
  // These bars are real characters, not NULs, and the request carries no closing separators.
  EXPECT_EQ(d.asked[0].filter, QStringLiteral("*.yex|*.yex"));
  EXPECT_EQ(d.asked[1].initialDir, QString());
  EXPECT_EQ(d.asked[1].initialName, QString());
  EXPECT_EQ(d.asked[1].filter, QStringLiteral("Все файлы|*.*"));
  EXPECT_TRUE(d.messages.empty());
}

TEST(FileUtils, AFailingStepIsShownAndTriedOnceMore) {
  RecordingDialogs d;
  d.answer = QStringLiteral("/tmp/a.xls");
  // The first attempt throws and its text is shown; the second finds the count at zero and returns
  // the answer.
  d.failures = 1;
  EXPECT_EQ(ShowOpenFileDialog(QStringLiteral("Excel")), QStringLiteral("/tmp/a.xls"));
  EXPECT_EQ(d.messages, std::vector<QString>{QStringLiteral("Недопустимый вызов процедуры")});
  // A failure that comes back gives up instead of asking forever.
  d.messages.clear();
  // Emptied so that the sizes below count the next call alone.
  d.asked.clear();
  // More failures than attempts: two are used up, three remain, and the caller gets an empty
  // string as after a cancel.
  d.failures = 5;
  EXPECT_EQ(ShowOpenFileDialog(QStringLiteral("Excel")), QString());
  EXPECT_EQ(d.asked.size(), 2u);
  EXPECT_EQ(d.messages.size(), 2u);
}

TEST(FileUtils, FolderDialog) {
  RecordingDialogs d;
  // No answer is set yet, so this is the cancelled case.
  EXPECT_EQ(BrowseForFolder(0, QString(), QStringLiteral("Папка архива")), QString());
  EXPECT_EQ(d.folderStart, QString());
  d.answer = QStringLiteral("/srv/arc");
  EXPECT_EQ(BrowseForFolder(0, QStringLiteral("/srv"), QStringLiteral("Папка архива")), QStringLiteral("/srv/arc"));
  EXPECT_EQ(d.folderStart, QStringLiteral("/srv"));
}
