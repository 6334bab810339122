// The version check and the archive's download against the test web server: which
// answers offer the download, what the check reports, and that only a whole archive
// fetched over https replaces the one in LastVersion.
#include <QDir>
#include <QFile>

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

TEST_F(VersionTest, ANewerArchiveReplacesTheOldOne) {
  QDir().mkpath(lastVersion());
  write(QStringLiteral("LastVersion/Karvo30.zip"), "old archive");
  QByteArray fresh(1 << 20, '\0');
  for (int i = 0; i < fresh.size(); ++i) fresh[i] = static_cast<char>(i * 7);
  server_->serveFile(kArchivePath, write(QStringLiteral("fresh.zip"), fresh));
  server_->answer(kVersionScript, newer());
  dialogs.answer(vb::vbYes);
  EXPECT_FALSE(WWWVersion()) << "the program is not the newest yet";
  EXPECT_EQ(messages(), (QStringList{QStringLiteral("Последняя версия ") + newer() +
                                         QStringLiteral("\nЗагрузить в папку LastVersion?"),
                                     QStringLiteral("Загрузка произошла успешно!")}));
  EXPECT_EQ(archiveBytes(), fresh);
  EXPECT_EQ(server_->requests().back().method, QStringLiteral("GET"));
  EXPECT_EQ(server_->requests().back().path, kArchivePath);
}

TEST_F(VersionTest, ABrokenOrUnsafeDownloadKeepsTheOldArchive) {
  QDir().mkpath(lastVersion());
  write(QStringLiteral("LastVersion/Karvo30.zip"), "old archive");
  const QString fresh = write(QStringLiteral("fresh.zip"), QByteArray(300000, 'n'));
  const QString plain = QStringLiteral("http://127.0.0.1:%1").arg(server_->port());
  const struct {
    const char* name;
    const char* failure;  // what the server does instead
    bool untrusted;
    bool overHttp;
  } cases[] = {
      {"an error status", "500", false, false},
      {"a short body", "close", false, false},
      {"an untrusted certificate", "", true, false},
      {"plain http", "", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_->reset();
    server_->serveFile(kArchivePath, fresh);
    if (*c.failure) server_->failRequest(1, QString::fromLatin1(c.failure));
    if (c.untrusted) HTTPClass::setTrustedCertificates(QStringLiteral("/etc/ssl/certs/ca-certificates.crt"));
    SetPar(140, c.overHttp ? plain : server_->address());
    dialogs.clear();
    EXPECT_FALSE(WWWGetFile());
    HTTPClass::setTrustedCertificates(server_->certificateFile());
    EXPECT_EQ(archiveBytes(), QByteArray("old archive"));
    EXPECT_EQ(QDir(lastVersion()).entryList(QDir::Files | QDir::Hidden), QStringList{"Karvo30.zip"})
        << "nothing is left beside it";
    if (c.overHttp) {
      EXPECT_TRUE(server_->requests().empty()) << "refused before connecting";
      EXPECT_EQ(messages(), QStringList{"Загрузка возможна только по защищенному соединению (https)!"});
    }
  }
}
