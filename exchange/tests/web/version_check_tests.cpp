// The version check and the archive's download against the test web server: which
// answers offer the download, what the check reports and when it tells, and that only
// a whole archive fetched over https, within its bounds and matching its published
// checksum, replaces the one in LastVersion.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <QFileInfo>
#include <QThread>
#include <QRegularExpression>

#include "ProcessMemory.h"
#include "VbError.h"
#include "WebFixture.h"
#include "exchange/VersionCheck.h"
#include "exchange/WholeArchive.h"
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

// A zip archive of entries named Karvo30/Karvo30, Karvo30/Karvo30.1 …, stored as they
// are, so that a test can spoil a byte of one where it lies, or deflated.
QByteArray zipOf(const std::vector<QByteArray>& entries, bool deflated = false) {
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("a.zip")));
  int err = 0;
  zip_t* z = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    zip_source_t* source = zip_source_buffer(z, entries[i].constData(), static_cast<zip_uint64_t>(entries[i].size()), 0);
    const QByteArray name = i == 0 ? QByteArray("Karvo30/Karvo30") : "Karvo30/Karvo30." + QByteArray::number(quint64(i));
    const zip_int64_t index = zip_file_add(z, name.constData(), source, ZIP_FL_OVERWRITE);
    zip_set_file_compression(z, static_cast<zip_uint64_t>(index), deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
  }
  zip_close(z);
  QFile f(QString::fromLocal8Bit(path));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray zipOf(const QByteArray& entry) { return zipOf(std::vector<QByteArray>{entry}); }

// The archive with every entry's unpacked size written as `size`, in its local header
// and in the central directory alike, as a forged archive would declare it.
QByteArray declaringSize(QByteArray zip, quint32 size) {
  const auto put32 = [&](qsizetype at) {
    for (int b = 0; b < 4; ++b) zip[at + b] = static_cast<char>((size >> (8 * b)) & 0xff);
  };
  for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4)) put32(at + 22);
  for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4)) put32(at + 24);
  return zip;
}

// The permission bits of a file.
int modeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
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

// The archive taken gets the mode every file made in the folder gets (the umask's), not
// the temporary file's, which is the owner's alone.
TEST_F(VersionTest, OnlyAWholeArchiveReplacesTheOldOne) {
  const mode_t umaskBefore = umask(022);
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
  EXPECT_EQ(modeOf(archive()), 0644);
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

  // A narrower umask, a wider mode.
  umask(002);
  server_->serveFile(kArchivePath, write(QStringLiteral("fresh.zip"), fresh));
  SetPar(143, QStringLiteral("Karvo30.zip"));
  EXPECT_TRUE(WWWGetFile());
  EXPECT_EQ(modeOf(archive()), 0664);
  umask(umaskBefore);
}

TEST_F(VersionTest, ABrokenOrUnsafeDownloadKeepsTheOldArchiveAndSaysWhy) {
  QDir().mkpath(lastVersion());
  write(QStringLiteral("LastVersion/Karvo30.zip"), "old archive");
  const QByteArray whole = zipOf(patterned(300000));
  const QByteArray large = zipOf(patterned(1536 * 1024));
  QByteArray damaged = whole;
  damaged[150000] = static_cast<char>(damaged[150000] ^ 0x55);  // inside the stored entry
  // A few kilobytes that unpack to 6 MB, beyond five times a bound of 1 MB: two entries
  // that each stay within it.
  const QByteArray bomb = zipOf({QByteArray(3 << 20, '\0'), QByteArray(3 << 20, '\0')}, true);
  // An entry that declares 1000 bytes and unpacks to 3 MB.
  const QByteArray forged = declaringSize(zipOf({QByteArray(3 << 20, '\0')}, true), 1000);
  const QString plain = QStringLiteral("http://127.0.0.1:%1").arg(server_->port());
  const struct {
    const char* name;
    QByteArray body;
    const char* failure;   // what the server does instead of the answer
    int failedRequest;     // 1 the checksum's request, 2 the archive's
    const char* checksum;  // the published checksum file ("" none)
    qint64 limit;
    bool untrusted;
    bool overHttp;
    const char* reason;  // the reason told begins so ("" a box has told it)
  } cases[] = {
      {"an error status", whole, "500", 2, "", 0, false, false, "Сервер не отдал архив: HTTP 500"},
      {"a short body", whole, "close", 2, "", 0, false, false,
       "Архив не получен: связь с сервером прервана (transfer closed with "},
      {"an untrusted certificate", whole, "", 0, "", 0, true, false,
       "Контрольная сумма архива не получена: сертификат сервера не принят (SSL certificate problem: "},
      {"plain http", whole, "", 0, "", 0, false, true, ""},
      {"a 5-byte body", "12345", "", 0, "", 0, false, false, "Загруженный файл не годится: не архив zip"},
      {"a damaged entry", damaged, "", 0, "", 0, false, false,
       "Загруженный файл не годится: файл архива Karvo30/Karvo30 поврежден"},
      {"beyond the size bound", large, "", 0, "", 1024 * 1024, false, false, "Архив больше допустимых 1 МБ"},
      {"unpacking beyond five times the bound", bomb, "", 0, "", 1024 * 1024, false, false,
       "Загруженный файл не годится: файлы архива в распакованном виде больше допустимых 5 МБ"},
      {"an entry unpacking beyond its declared size", forged, "", 0, "", 0, false, false,
       "Загруженный файл не годится: файл архива Karvo30/Karvo30 поврежден (распаковывается больше заявленных 1000 байт)"},
      {"another checksum", whole, "", 0, "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef  Karvo30.zip", 0,
       false, false, "Архив не совпадает с контрольной суммой, указанной на сервере"},
      {"an unreadable checksum", whole, "", 0, "<html>Not here</html>", 0, false, false,
       "Контрольная сумма архива на сервере не читается"},
      {"a checksum without end", whole, "flood", 1, "", 0, false, false,
       "Контрольная сумма архива не получена: сервер прислал больше допустимых 16 КБ, прием прерван"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_->reset();
    server_->serveFile(kArchivePath, write(QStringLiteral("fresh.zip"), c.body));
    if (*c.checksum) server_->answer(kArchivePath + QStringLiteral(".sha256"), QString::fromLatin1(c.checksum));
    if (*c.failure) server_->failRequest(c.failedRequest, QString::fromLatin1(c.failure));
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

// The reason is told in the program's words, the network library's after them.
TEST_F(VersionTest, ACheckAskedForSaysWhyItGotNoAnswerTheDailyOneStaysSilent) {
  const struct {
    const char* name;
    const char* server;   // nullptr: the test server
    const char* failure;  // what the test server does instead
    bool untrusted;
    const char* answer;
    const char* told;  // the message begins so
  } cases[] = {
      {"no such server", "https://nosuch.invalid", "", false, "",
       "Не удалось установить связь с сервером версий!\nПричина: нет такого сервера (Could not resolve host: nosuch.invalid)"},
      {"nobody listening", "https://127.0.0.1:1", "", false, "",
       "Не удалось установить связь с сервером версий!\nПричина: нет связи с сервером (Failed to connect to 127.0.0.1 port 1 "},
      {"a refused certificate", nullptr, "", true, "",
       "Не удалось установить связь с сервером версий!\nПричина: сертификат сервера не принят (SSL certificate problem: "},
      {"a timeout", nullptr, "stall", false, "",
       "Не удалось установить связь с сервером версий!\nПричина: сервер не ответил вовремя (Operation timed out after "},
      {"an error status", nullptr, "500", false, "",
       "Не удалось установить связь с сервером версий!\nПричина: сервер ответил ошибкой (HTTP 500)"},
      {"a dropped connection", nullptr, "close", false, "",
       "Не удалось установить связь с сервером версий!\nПричина: связь с сервером прервана ("},
      {"an answer without end", nullptr, "flood", false, "",
       "Не удалось установить связь с сервером версий!\nПричина: сервер прислал больше допустимых 16 КБ, прием прерван"},
      {"an error page", nullptr, "", false, "<html>error</html>", "Сервер версий не сообщил номер последней версии!"},
  };
  server_->setStallSeconds(3);
  HTTPClass::setTimeouts(15, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetPar(140, c.server ? QString::fromLatin1(c.server) : server_->address());
    for (const bool asked : {false, true}) {
      server_->reset();
      server_->answer(kVersionScript, QString::fromLatin1(c.answer));
      if (*c.failure) server_->failRequest(1, QString::fromLatin1(c.failure));
      if (c.untrusted) HTTPClass::setTrustedCertificates(QStringLiteral("/etc/ssl/certs/ca-certificates.crt"));
      dialogs.clear();
      EXPECT_FALSE(WWWVersion(asked));
      HTTPClass::setTrustedCertificates(server_->certificateFile());
      if (!asked) {
        EXPECT_TRUE(messages().isEmpty());
        continue;
      }
      ASSERT_EQ(messages().size(), 1);
      EXPECT_TRUE(messages()[0].startsWith(QString::fromUtf8(c.told))) << messages()[0].toStdString();
      EXPECT_EQ(dialogs.messages()[0].title, vb::appTitle());
    }
  }
  HTTPClass::setTimeouts(15, 60);
}

TEST_F(VersionTest, ANameWithAControlOrHidingCharacterIsRefusedBeforeAnythingIsAsked) {
  const struct {
    const char* name;
    const char* told;
  } cases[] = {{"Karvo\n30.zip", "Имя архива не годится: Karvo?30.zip"},
               {"Karvo30.zip\r", "Имя архива не годится: Karvo30.zip?"},
               {"Karvo\t30.zip", "Имя архива не годится: Karvo?30.zip"},
               {"../Karvo30.zip", "Имя архива не годится: ../Karvo30.zip"},
               // Characters that hide where a name ends: line and paragraph separators, a
               // right-to-left override, a zero-width space.
               {"Karvo\u2028Karvo30.zip", "Имя архива не годится: Karvo?Karvo30.zip"},
               {"Karvo30.zip\u2029", "Имя архива не годится: Karvo30.zip?"},
               {"Karvo\u202Eqiz.exe", "Имя архива не годится: Karvo?qiz.exe"},
               {"Karvo\u200B30.zip", "Имя архива не годится: Karvo?30.zip"},
               // Characters that show as nothing or as another: a Hangul filler (a letter
               // that draws nothing), the braille blank, a combining joiner, a slash laid
               // over the letter before it, a no-break space taken for a blank.
               {"Karvo\u316430.zip", "Имя архива не годится: Karvo?30.zip"},
               {"Karvo\u280030.zip", "Имя архива не годится: Karvo?30.zip"},
               {"Karvo\u034F30.zip", "Имя архива не годится: Karvo?30.zip"},
               {"Karvo30.zip\u0338", "Имя архива не годится: Karvo30.zip?"},
               {"Karvo\u00A030.zip", "Имя архива не годится: Karvo?30.zip"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told);
    SetPar(143, QString::fromUtf8(c.name));
    QString reason;
    EXPECT_FALSE(WWWGetFile(&reason));
    EXPECT_EQ(reason, QString::fromUtf8(c.told));
  }
  EXPECT_TRUE(server_->requests().empty());
  EXPECT_FALSE(QDir(lastVersion()).exists());
}

namespace {

// Runs a download in a child process and kills it while the server holds its k-th
// request unanswered (1 the checksum's, 2 the archive's). False when the request never
// came.
bool downloadKilledAtRequest(testutils::WebTestServer& server, int k) {
  server.failRequest(k, QStringLiteral("stall"));
  const pid_t pid = fork();
  if (pid == 0) {
    WWWGetFile();
    _exit(0);
  }
  const bool reached = server.waitForRequests(k);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  return reached && WIFSIGNALED(status);
}

}  // namespace

// A download killed at any step keeps the archive there as it was; whatever it left
// beside it goes with the next download, and only that: the worker's files stay, the
// previous archive kept under any name among them.
TEST_F(VersionTest, ADownloadKilledAtAnyStepLeavesTheOldArchiveAndTheNextOneCleansUp) {
  QDir().mkpath(lastVersion());
  write(QStringLiteral("LastVersion/Karvo30.zip"), "old archive");
  // What a download killed midway left there (its body's file too), and the worker's.
  write(QStringLiteral("LastVersion/.Karvo30.zip.download-a1B2c3.d4E5f6"), QByteArray());
  const QStringList workers{"Karvo30.zip.a1B2c3", "Karvo30.zip.backup", "Karvo30.zip.old001.old002", "readme.txt"};
  for (const QString& name : workers) write(QStringLiteral("LastVersion/") + name, "the worker's");
  const QByteArray fresh = zipOf(patterned(300000));
  server_->setStallSeconds(30);
  for (const int k : {1, 2}) {
    SCOPED_TRACE(k);
    server_->reset();
    server_->serveFile(kArchivePath, write(QStringLiteral("fresh.zip"), fresh));
    ASSERT_TRUE(downloadKilledAtRequest(*server_, k));
    EXPECT_EQ(archiveBytes(), QByteArray("old archive"));
  }
  server_->reset();
  server_->serveFile(kArchivePath, write(QStringLiteral("fresh.zip"), fresh));
  EXPECT_TRUE(WWWGetFile());
  EXPECT_EQ(archiveBytes(), fresh);
  EXPECT_EQ(QDir(lastVersion()).entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList{"Karvo30.zip"} + workers);
}

namespace {

// The splash of the download as the worker sees it: the steps it showed, whether it
// offered «Прервать», and the worker pressing it once the download has shown a step.
class WatchedSplash : public WindowSide {
 public:
  void splashStep(const QString& infor) override { steps << infor; }
  void offerSplashStop() override { stopOffered = true; }
  bool splashStopAsked() override { return pressStop && !steps.isEmpty(); }

  QStringList steps;
  bool stopOffered = false;
  bool pressStop = false;
};

}  // namespace

// The download shows how much of the announced size came, and stops when the worker
// asks or when the server is slower than the pace that brings the whole bound in time:
// either way the old archive stays and nothing is left beside it.
TEST_F(VersionTest, ADownloadShowsItsProgressAndEndsWhenStoppedOrTooSlow) {
  QDir().mkpath(lastVersion());
  write(QStringLiteral("LastVersion/Karvo30.zip"), "old archive");
  server_->answer(kVersionScript, newer());
  const QByteArray fresh = zipOf(patterned(1 << 20));
  WatchedSplash splash;
  setWindowSide(&splash);
  server_->serveFile(kArchivePath, write(QStringLiteral("fresh.zip"), fresh));
  dialogs.answer(vb::vbYes);
  EXPECT_FALSE(WWWVersion(true));
  EXPECT_EQ(messages().value(1), QStringLiteral("Загрузка произошла успешно!"));
  EXPECT_TRUE(splash.stopOffered);
  ASSERT_FALSE(splash.steps.isEmpty());
  EXPECT_EQ(splash.steps.back(), QStringLiteral("Загружено 1,0 из 1,0 МБ"));
  EXPECT_EQ(archiveBytes(), fresh);
  write(QStringLiteral("LastVersion/Karvo30.zip"), "old archive");

  // A server on a failing line: two bytes a tenth of a second.
  server_->setStallSeconds(15);
  const struct {
    const char* name;
    bool pressStop;
    long downloadSeconds;  // the pace: the bound within these, checked over each window
    long windowSeconds;
    const char* told;
  } cases[] = {
      {"stopped by the worker", true, 3600, 60, "Загрузка не выполнена!\nЗагрузка прервана"},
      {"slower than its pace", false, 10, 2,
       "Загрузка не выполнена!\nАрхив не получен: сервер передает медленнее допустимых 204 КБ в секунду"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_->reset();
    server_->answer(kVersionScript, newer());
    server_->serveFile(kArchivePath, write(QStringLiteral("fresh.zip"), fresh));
    server_->failRequest(3, QStringLiteral("trickle"));  // the version, the checksum, the archive
    splash.steps.clear();
    splash.pressStop = c.pressStop;
    SetArchiveSizeLimit(2 * 1024 * 1024);
    HTTPClass::setDownloadPace(c.downloadSeconds, c.windowSeconds);
    dialogs.clear();
    dialogs.answer(vb::vbYes);
    EXPECT_FALSE(WWWVersion(true));
    HTTPClass::setDownloadPace(3600, 60);
    SetArchiveSizeLimit(200LL * 1024 * 1024);
    EXPECT_EQ(messages().value(1), QString::fromUtf8(c.told));
    EXPECT_TRUE(splash.steps.value(0).startsWith(QStringLiteral("Загружено 0,0 из 1,0 МБ")));
    EXPECT_EQ(archiveBytes(), QByteArray("old archive"));
    EXPECT_EQ(QDir(lastVersion()).entryList(QDir::Files | QDir::Hidden), QStringList{"Karvo30.zip"});
  }
  setWindowSide(nullptr);
  server_->setStallSeconds(5);
}

namespace {

// The splash as the worker uses it: «Прервать» is clicked at the windows' turn that
// `clickNow` names, and heard only when the windows process their messages. Each turn
// takes 45 ms, as a window repainting a large grid may: every call that lets the windows
// work then gives them their turn, whatever the clock, so that the test counts turns and
// times nothing.
class ClickedSplash : public WindowSide {
 public:
  explicit ClickedSplash(std::function<bool()> clickNow) : clickNow_(std::move(clickNow)) {}
  void processMessages() override {
    QThread::msleep(45);
    if (clicked) ++turnsAfterClick;
    else clicked = clickNow_();
  }
  bool splashStopAsked() override { return clicked; }
  bool clicked = false;
  int turnsAfterClick = 0;

 private:
  std::function<bool()> clickNow_;
};

}  // namespace

// «Прервать» is heard at every step of the download, at the very turn of the windows it
// is clicked in: while the published checksum is awaited, while the archive's answer is
// awaited, while it trickles in, and at every turn after the body came (the archive's
// check, its checksum, the moment before it replaces the old one). The old archive stays
// and nothing is left beside it. (The server gives up after 8 s, the request after 8 s
// too: a stop not heard ends otherwise, with turns after the click.)
TEST_F(VersionTest, AStopIsHeardAtEveryStepOfTheDownload) {
  QDir().mkpath(lastVersion());
  write(QStringLiteral("LastVersion/Karvo30.zip"), "old archive");
  const QByteArray fresh = zipOf(patterned(1 << 20));
  const QString freshFile = write(QStringLiteral("fresh.zip"), fresh);
  server_->setStallSeconds(8);
  HTTPClass::setTimeouts(15, 8);
  // The whole body came: the download's file beside the archive holds all of it.
  const QRegularExpression partName(QStringLiteral("^\\.Karvo30\\.zip\\.download-[A-Za-z0-9]{6}$"));
  const auto bodyCame = [&] {
    for (const QFileInfo& f : QDir(lastVersion()).entryInfoList(QDir::Files | QDir::Hidden))
      if (partName.match(f.fileName()).hasMatch() && f.size() == fresh.size()) return true;
    return false;
  };
  const auto serve = [&](int failing, const char* how) {
    server_->reset();
    server_->serveFile(kArchivePath, freshFile);
    server_->answer(kArchivePath + QStringLiteral(".sha256"), sha256Line(fresh));
    if (failing > 0) server_->failRequest(failing, QString::fromLatin1(how));
  };

  // The turns after the body came, each one at which a stop is to be heard.
  int turnsAfterBody = 0;
  {
    serve(0, "");
    ClickedSplash splash([&] {
      if (bodyCame()) ++turnsAfterBody;
      return false;
    });
    setWindowSide(&splash);
    EXPECT_TRUE(WWWGetFile());
    setWindowSide(nullptr);
    write(QStringLiteral("LastVersion/Karvo30.zip"), "old archive");
  }
  EXPECT_GE(turnsAfterBody, 3) << "the check, the checksum and the moment before the old archive is replaced";

  struct Case {
    QString name;
    int failing;       // the request that fails so: 1 the checksum's, 2 the archive's
    const char* how;
    int afterBody;     // the turn after the body came that the click comes in (0: none)
  };
  std::vector<Case> cases = {{QStringLiteral("the checksum awaited"), 1, "stall", 0},
                             {QStringLiteral("the archive awaited"), 2, "stall", 0},
                             {QStringLiteral("the archive trickling"), 2, "trickle", 0}};
  for (int turn = 1; turn <= turnsAfterBody; ++turn)
    cases.push_back({QStringLiteral("turn %1 after the body came").arg(turn), 0, "", turn});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    serve(c.failing, c.how);
    int afterBody = 0;
    ClickedSplash splash([&] {
      if (c.afterBody == 0) return static_cast<int>(server_->requests().size()) >= c.failing;
      return bodyCame() && ++afterBody == c.afterBody;
    });
    setWindowSide(&splash);
    QString reason;
    EXPECT_FALSE(WWWGetFile(&reason));
    setWindowSide(nullptr);
    EXPECT_TRUE(splash.clicked);
    EXPECT_EQ(splash.turnsAfterClick, 0) << "heard at the turn it was clicked in";
    EXPECT_EQ(reason, QStringLiteral("Загрузка прервана"));
    EXPECT_EQ(static_cast<int>(server_->requests().size()), c.afterBody == 0 ? c.failing : 2) << "nothing asked after the stop";
    EXPECT_EQ(archiveBytes(), QByteArray("old archive"));
    EXPECT_EQ(QDir(lastVersion()).entryList(QDir::Files | QDir::Hidden), QStringList{"Karvo30.zip"});
  }
  HTTPClass::setTimeouts(15, 60);
  server_->setStallSeconds(5);
}

// The archive's check and its checksum ask whether to go on at every megabyte they read,
// and end at the first no.
TEST(WholeArchive, TheCheckAndTheChecksumAskToGoOnAtEveryMegabyteAndEndAtANo) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.zip"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(zipOf({patterned(3 << 20), patterned(1 << 10)}));
  }
  const QByteArray whole = FileSha256(path);
  for (const bool checksum : {false, true}) {
    SCOPED_TRACE(checksum ? "the checksum" : "the check");
    int asked = 0;
    const auto read = [&](int no) {
      asked = 0;
      const auto goOn = [&] { return ++asked != no; };
      return checksum ? QString::fromLatin1(FileSha256(path, goOn)) : ZipArchiveFault(path, 1LL << 30, goOn);
    };
    EXPECT_EQ(read(0), checksum ? QString::fromLatin1(whole) : QString());
    EXPECT_GE(asked, 4) << "every megabyte of the three and the second entry";
    EXPECT_EQ(read(2).isEmpty(), checksum) << "a check ended tells a fault, a checksum ended is none";
    EXPECT_EQ(asked, 2) << "nothing read after the no";
  }
}

namespace {

// A zip archive of empty stored entries written byte by byte, as fast as a file is
// written: n entries named by their number in hex, each with `extras` empty extra fields
// in the central directory. The end record states the count as zip64 does, or (as some
// tools write it) only its last 16 bits; in zip64, the classic record's size and place
// of the directory as all ones too where `escaped` (they are to be read from the zip64
// record, as many tools write every zip64 archive).
void writeEmptyEntries(const QString& path, quint32 n, int extras, bool zip64, bool escaped = false) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  QByteArray out;
  const auto put = [&out](quint64 v, int width) {
    for (int b = 0; b < width; ++b) out.append(static_cast<char>((v >> (8 * b)) & 0xff));
  };
  const auto flush = [&] {
    if (out.size() > (1 << 20)) f.write(std::exchange(out, QByteArray()));
  };
  const auto name = [](quint32 i) { return QByteArray::number(i, 16).rightJustified(7, '0'); };
  for (quint32 i = 0; i < n; ++i) {
    put(0x04034b50, 4); put(20, 2); put(0, 2); put(0, 2); put(0, 4); put(0, 4); put(0, 4); put(0, 4);
    put(7, 2); put(0, 2), out.append(name(i));
    flush();
  }
  const quint64 directoryAt = static_cast<quint64>(n) * (30 + 7);
  quint64 directorySize = 0;
  for (quint32 i = 0; i < n; ++i) {
    const qsizetype before = out.size();
    put(0x02014b50, 4); put(20, 2); put(20, 2); put(0, 2); put(0, 2); put(0, 4); put(0, 4); put(0, 4); put(0, 4);
    put(7, 2); put(extras * 4, 2); put(0, 2); put(0, 2); put(0, 2); put(0, 4); put(static_cast<quint64>(i) * 37, 4);
    out.append(name(i));
    for (int e = 0; e < extras; ++e) put(0x7777, 2), put(0, 2);
    directorySize += static_cast<quint64>(out.size() - before);
    flush();
  }
  if (zip64) {
    const quint64 recordAt = directoryAt + directorySize;
    put(0x06064b50, 4); put(44, 8); put(45, 2); put(45, 2); put(0, 4); put(0, 4); put(n, 8); put(n, 8);
    put(directorySize, 8); put(directoryAt, 8);
    put(0x07064b50, 4); put(0, 4); put(recordAt, 8); put(1, 4);
  }
  const quint64 count = zip64 ? 0xffff : (n & 0xffff);
  put(0x06054b50, 4); put(0, 2); put(0, 2); put(count, 2); put(count, 2);
  put(escaped ? 0xffffffff : std::min<quint64>(directorySize, 0xffffffff), 4);
  put(escaped ? 0xffffffff : directoryAt, 4); put(0, 2);
  f.write(out);
}

// The sanitizers' allocator keeps what was freed for a while: memory is weighed only in
// the plain build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryWeighed = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryWeighed = false;
#else
constexpr bool kMemoryWeighed = true;
#endif
#else
constexpr bool kMemoryWeighed = true;
#endif

}  // namespace

// An archive's entries are bounded in count, and its directory in size, before libzip
// holds them all: whatever the archive holds, checking it takes less than 100 MB.
TEST(WholeArchive, TheCountOfEntriesIsBoundedBeforeTheirDirectoryIsRead) {
  const struct {
    const char* name;
    quint32 entries;
    int extras;
    bool zip64;
    const char* fault;
    bool escaped = false;
  } cases[] = {
      {"a million entries counted in zip64", 1000000, 0, true, "в архиве больше допустимых 65535 файлов"},
      {"a million entries, their count wrapped", 1000000, 0, false, "оглавление архива больше допустимых 4 МБ"},
      {"16 MB of extra fields", 256, 16383, false, "оглавление архива больше допустимых 4 МБ"},
      {"as many entries as allowed", 65535, 0, false, ""},
      {"one more, its count wrapped", 65536, 0, false, "в архиве больше допустимых 65535 файлов"},
      {"a hundred entries in zip64, the classic record all ones", 100, 0, true, "", true},
      {"16 MB of extra fields in zip64, the classic record all ones", 256, 16383, true,
       "оглавление архива больше допустимых 4 МБ", true},
  };
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("many.zip"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeEmptyEntries(path, c.entries, c.extras, c.zip64, c.escaped);
    const auto [peakKb, fault] =
        testutils::peakKbOfCall([&] { return ZipArchiveFault(path, 1000LL * 1024 * 1024).toUtf8(); });
    EXPECT_EQ(QString::fromUtf8(fault), QString::fromUtf8(c.fault));
    ASSERT_GE(peakKb, 0);
    if (kMemoryWeighed) {
      EXPECT_LT(peakKb, 100 * 1024);
    }
  }
}
