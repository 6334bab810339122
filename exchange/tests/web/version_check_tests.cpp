// The version check and the archive's download against the test web server: which
// answers offer the download, what the check reports and when it tells, and that only
// a whole archive fetched over https, within its bound and matching its published
// checksum, replaces the one in LastVersion.
#include <zip.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "VbError.h"
#include "WebFixture.h"
#include "exchange/VersionCheck.h"
#include "foundation/WindowSide.h"

using webtest::WebTest;

namespace {

const QString kVersionScript = QStringLiteral("/upload/uploader_ver.php");
const QString kArchivePath = QStringLiteral("/home/soft/Karvo30.zip");

class VersionTest : public WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    SetPar(140, server_->address());
  }
  QString lastVersion() const { return folder.path() + QStringLiteral("/LastVersion"); }
  QString archive() const { return lastVersion() + QStringLiteral("/Karvo30.zip"); }
  QString write(const QString& name, const QByteArray& bytes) const {
    const QString path = folder.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
  }
  QByteArray archiveBytes() const {
    QFile f(archive());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
  }
  // A version the server names as newer: the program's minor number plus one.
  static QString newer() {
    const QStringList p = ProgramVersion().split(u'.');
    return p[0] + u'.' + QString::number(p[1].toInt() + 1) + QStringLiteral(".0");
  }
};

// A zip archive of one entry, stored as it is, so that a test can spoil a byte of it
// where it lies.
QByteArray zipOf(const QByteArray& entry) {
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("a.zip")));
  int err = 0;
  zip_t* z = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  zip_source_t* source = zip_source_buffer(z, entry.constData(), static_cast<zip_uint64_t>(entry.size()), 0);
  const zip_int64_t index = zip_file_add(z, "Karvo30/Karvo30", source, ZIP_FL_OVERWRITE);
  zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  zip_close(z);
  QFile f(QString::fromLocal8Bit(path));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray patterned(int size) {
  QByteArray out(size, '\0');
  for (int i = 0; i < size; ++i) out[i] = static_cast<char>(i * 7 + i / 251);
  return out;
}

QString sha256Line(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) +
         QStringLiteral("  Karvo30.zip\n");
}

class TwoFormsOpen : public WindowSide {
 public:
  int loadedFormsCount() override { return 2; }
};

}  // namespace

TEST(VersionCompare, OnlyAHigherPairOfTheSameMajorIsOffered) {
  const struct {
    const char* program;
    const char* answer;
    VersionAnswer meaning;
  } cases[] = {
      {"3.1.39", "3.1.39", VersionAnswer::Same},       {"3.1.39", " 3.1.39 ", VersionAnswer::Same},
      {"3.1.39", "3.2.0", VersionAnswer::Newer},       {"3.1.39", "3.1.40", VersionAnswer::Newer},
      {"3.1.39", "4.1.39", VersionAnswer::NotOffered}, {"3.1.39", "3.1.38", VersionAnswer::NotOffered},
      {"3.1.39", "2.9.99", VersionAnswer::NotOffered}, {"3.2.5", "3.1.10", VersionAnswer::NotOffered},
      {"3.1.39", "1234567890", VersionAnswer::Unusable}, {"3.1.39", "", VersionAnswer::Unusable},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CompareVersion(QString::fromLatin1(c.program), QString::fromLatin1(c.answer)), c.meaning)
        << c.program << " / " << c.answer;
  // A differing answer without its number parts is an error the check shows.
  const struct {
    const char* answer;
    int number;
  } broken[] = {{"3.2", vb::err::SubscriptOutOfRange}, {"3.x.1", vb::err::TypeMismatch}, {"x", vb::err::TypeMismatch}};
  for (const auto& b : broken) {
    try {
      CompareVersion(QStringLiteral("3.1.39"), QString::fromLatin1(b.answer));
      ADD_FAILURE() << b.answer;
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.number(), b.number) << b.answer;
    }
  }
}

TEST_F(VersionTest, TheCheckReportsTheCentreAndAsksOnlyForANewerVersion) {
  run({"UPDATE Organization SET Name = 'Сервис & Ко', Adress = 'Минск, ул. Ленина 1'",
       "INSERT INTO CartModels (Id, Name) VALUES (900, 'CE285A')",
       "INSERT INTO CartCards (ID, Model, BarCode) VALUES (501, 900, 'TST0000501')",
       "INSERT INTO CartCards (ID, Model, BarCode) VALUES (502, 900, 'TST0000502')"});
  server_->answer(kVersionScript, ProgramVersion());
  EXPECT_TRUE(WWWVersion());
  const auto sent = server_->requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, QStringLiteral("POST"));
  EXPECT_EQ(sent[0].path, kVersionScript);
  const std::vector<std::pair<QString, QString>> fields{{"NAME", "Сервис & Ко"},
                                                         {"ADR", "Минск, ул. Ленина 1"},
                                                         {"CART", "2"},
                                                         {"AP", "0"},
                                                         {"VER", ProgramVersion()}};
  EXPECT_EQ(sent[0].fields, fields);
  EXPECT_TRUE(dialogs.asked().empty());

  // Newer: offered (No keeps everything); older, another major, an error page: silent.
  const QStringList silent{QStringLiteral("2.0.0"), QStringLiteral("9.0.0"), QStringLiteral("<html>error</html>")};
  for (const QString& answer : silent) {
    server_->answer(kVersionScript, answer);
    EXPECT_FALSE(WWWVersion()) << answer.toStdString();
  }
  EXPECT_TRUE(dialogs.asked().empty());
  server_->answer(kVersionScript, newer());
  dialogs.answer(vb::vbNo);
  EXPECT_FALSE(WWWVersion());
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].prompt, QStringLiteral("Последняя версия ") + newer() +
                                           QStringLiteral("\nЗагрузить в папку LastVersion?"));
  EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Текущая версия ") + ProgramVersion());
  EXPECT_FALSE(QDir(lastVersion()).exists());

  dialogs.clear();
  server_->answer(kVersionScript, QStringLiteral("3.x.1"));
  EXPECT_FALSE(WWWVersion());
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt, vb::standardDescription(vb::err::TypeMismatch) + QStringLiteral(" 13"));
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Work:WWWVersion "));
}

TEST_F(VersionTest, WithoutASettingTheCommonServerIsAskedAndNeverBesideAnotherWindow) {
  SetPar(140, QString());
  useCommonServer();
  server_->answer(kVersionScript, ProgramVersion());
  EXPECT_TRUE(WWWVersion());
  EXPECT_EQ(server_->requests().size(), 1u);

  TwoFormsOpen side;
  setWindowSide(&side);
  EXPECT_FALSE(WWWVersion());
  setWindowSide(nullptr);
  EXPECT_EQ(server_->requests().size(), 1u);
  EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(VersionTest, OnlyAWholeArchiveReplacesTheOldOne) {
  QDir().mkpath(lastVersion());
  write(QStringLiteral("LastVersion/Karvo30.zip"), "old archive");
  server_->answer(kVersionScript, newer());
  // A body that is no archive is refused with the reason, the old archive kept.
  server_->serveFile(kArchivePath, write(QStringLiteral("short.zip"), "12345"));
  dialogs.answer(vb::vbYes);
  EXPECT_FALSE(WWWVersion(true));
  ASSERT_EQ(messages().size(), 2);
  EXPECT_TRUE(messages()[1].startsWith(QStringLiteral("Загрузка не выполнена!\nЗагруженный файл не годится: не архив zip")))
      << messages()[1].toStdString();
  EXPECT_EQ(archiveBytes(), QByteArray("old archive"));

  // A whole one, matching the checksum published beside it.
  const QByteArray fresh = zipOf(patterned(1 << 20));
  server_->serveFile(kArchivePath, write(QStringLiteral("fresh.zip"), fresh));
  server_->answer(kArchivePath + QStringLiteral(".sha256"), sha256Line(fresh));
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  EXPECT_FALSE(WWWVersion()) << "the program is not the newest yet";
  EXPECT_EQ(messages(), (QStringList{QStringLiteral("Последняя версия ") + newer() +
                                         QStringLiteral("\nЗагрузить в папку LastVersion?"),
                                     QStringLiteral("Загрузка произошла успешно!")}));
  EXPECT_EQ(archiveBytes(), fresh);
  EXPECT_EQ(server_->requests().back().method, QStringLiteral("GET"));
  EXPECT_EQ(server_->requests().back().path, kArchivePath);
  EXPECT_EQ(QDir(lastVersion()).entryList(QDir::Files | QDir::Hidden), QStringList{"Karvo30.zip"});

  // A name with "?" and "#" is asked for as a name, not as a query or a fragment.
  const QString odd = QStringLiteral("Karvo 3.1?beta#2.zip");
  SetPar(143, odd);
  server_->serveFile(QStringLiteral("/home/soft/") + odd, write(QStringLiteral("fresh.zip"), fresh));
  EXPECT_TRUE(WWWGetFile());
  EXPECT_EQ(server_->requests().back().path, QStringLiteral("/home/soft/") + odd);
  QFile stored(lastVersion() + u'/' + odd);
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  EXPECT_EQ(stored.readAll(), fresh);
}

TEST_F(VersionTest, ABrokenOrUnsafeDownloadKeepsTheOldArchiveAndSaysWhy) {
  QDir().mkpath(lastVersion());
  write(QStringLiteral("LastVersion/Karvo30.zip"), "old archive");
  const QByteArray whole = zipOf(patterned(300000));
  const QByteArray large = zipOf(patterned(1536 * 1024));
  QByteArray damaged = whole;
  damaged[150000] = static_cast<char>(damaged[150000] ^ 0x55);  // inside the stored entry
  const QString plain = QStringLiteral("http://127.0.0.1:%1").arg(server_->port());
  const struct {
    const char* name;
    QByteArray body;
    const char* failure;   // what the server does instead of the archive's request
    const char* checksum;  // the published checksum file ("" none; "whole": the whole archive's)
    qint64 limit;
    bool untrusted;
    bool overHttp;
    const char* reason;  // the reason told begins so ("" a box has told it)
  } cases[] = {
      {"an error status", whole, "500", "", 0, false, false, "Сервер не отдал архив: HTTP 500"},
      {"a short body", whole, "close", "", 0, false, false, "Обрыв связи: "},
      {"an untrusted certificate", whole, "", "", 0, true, false, "Контрольная сумма архива не получена: "},
      {"plain http", whole, "", "", 0, false, true, ""},
      {"a 5-byte body", "12345", "", "", 0, false, false, "Загруженный файл не годится: не архив zip"},
      {"a damaged entry", damaged, "", "", 0, false, false, "Загруженный файл не годится: файл архива Karvo30/Karvo30 поврежден"},
      {"beyond the size bound", large, "", "", 1024 * 1024, false, false, "Архив больше допустимых 1 МБ"},
      {"another checksum", whole, "", "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef  Karvo30.zip", 0, false,
       false, "Архив не совпадает с контрольной суммой, указанной на сервере"},
      {"an unreadable checksum", whole, "", "<html>Not here</html>", 0, false, false,
       "Контрольная сумма архива на сервере не читается"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_->reset();
    server_->serveFile(kArchivePath, write(QStringLiteral("fresh.zip"), c.body));
    if (*c.checksum) server_->answer(kArchivePath + QStringLiteral(".sha256"), QString::fromLatin1(c.checksum));
    if (*c.failure) server_->failRequest(2, QString::fromLatin1(c.failure));  // after the checksum's request
    if (c.untrusted) HTTPClass::setTrustedCertificates(QStringLiteral("/etc/ssl/certs/ca-certificates.crt"));
    if (c.limit) SetArchiveSizeLimit(c.limit);
    SetPar(140, c.overHttp ? plain : server_->address());
    dialogs.clear();
    QString reason;
    EXPECT_FALSE(WWWGetFile(&reason));
    HTTPClass::setTrustedCertificates(server_->certificateFile());
    SetArchiveSizeLimit(200LL * 1024 * 1024);
    if (*c.reason) EXPECT_TRUE(reason.startsWith(QString::fromUtf8(c.reason))) << reason.toStdString();
    else EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
    EXPECT_EQ(archiveBytes(), QByteArray("old archive"));
    EXPECT_EQ(QDir(lastVersion()).entryList(QDir::Files | QDir::Hidden), QStringList{"Karvo30.zip"})
        << "nothing is left beside it";
    if (c.overHttp) {
      EXPECT_TRUE(server_->requests().empty()) << "refused before connecting";
      EXPECT_EQ(messages(), QStringList{"Загрузка возможна только по защищенному соединению (https)!"});
    }
  }
  // The same whole archive is taken when nothing is wrong.
  server_->reset();
  server_->serveFile(kArchivePath, write(QStringLiteral("fresh.zip"), whole));
  EXPECT_TRUE(WWWGetFile());
  EXPECT_EQ(archiveBytes(), whole);
}

TEST_F(VersionTest, ACheckAskedForSaysWhyItGotNoAnswerTheDailyOneStaysSilent) {
  const struct {
    const char* name;
    const char* server;   // nullptr: the test server
    const char* failure;  // what the test server does instead
    const char* answer;
    const char* told;  // the message begins so
  } cases[] = {
      {"no server", "https://127.0.0.1:1", "", "", "Не удалось установить связь с сервером версий!\n"},
      {"an error status", nullptr, "500", "", "Не удалось установить связь с сервером версий!\nHTTP 500"},
      {"a dropped connection", nullptr, "close", "", "Не удалось установить связь с сервером версий!\n"},
      {"an error page", nullptr, "", "<html>error</html>", "Сервер версий не сообщил номер последней версии!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetPar(140, c.server ? QString::fromLatin1(c.server) : server_->address());
    for (const bool asked : {false, true}) {
      server_->reset();
      server_->answer(kVersionScript, QString::fromLatin1(c.answer));
      if (*c.failure) server_->failRequest(1, QString::fromLatin1(c.failure));
      dialogs.clear();
      EXPECT_FALSE(WWWVersion(asked));
      if (!asked) {
        EXPECT_TRUE(messages().isEmpty());
        continue;
      }
      ASSERT_EQ(messages().size(), 1);
      EXPECT_TRUE(messages()[0].startsWith(QString::fromUtf8(c.told))) << messages()[0].toStdString();
      EXPECT_EQ(dialogs.messages()[0].title, vb::appTitle());
    }
  }
}
