// The centre's logo: a picture file beside the folder of the main database.
#include <QFile>
#include <QImage>

#include "clients/tests/clients_fixture.h"
#include "printing/Logo.h"

namespace {

// A GIF picture of one white dot.
const QByteArray kGif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");

class LogoTest : public ClientsTest {
 protected:
  // The file is closed when f goes out of scope, so its bytes are written out before InstallLogo
  // reads it. A failed ASSERT leaves only this helper, not the test that called it.
  static void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
};

}  // namespace

TEST_F(LogoTest, OnlyAPictureBecomesTheLogoAlwaysAsLogoJpg) {
  EXPECT_EQ(LogoPath(), folder.filePath("Logo/"));
  const QString gif = folder.filePath("dot.gif");
  const QString text = folder.filePath("notes.txt");
  writeFile(gif, kGif);
  writeFile(text, "не картинка");

  EXPECT_EQ(InstallLogo(gif), LogoChange::Installed);
  EXPECT_FALSE(QImage(LogoFileName()).isNull());
  // An equal size speaks for a plain copy: a re-encoded picture would hardly keep the GIF's byte
  // count.
  EXPECT_EQ(QFile(LogoFileName()).size(), kGif.size());

  EXPECT_EQ(InstallLogo(text), LogoChange::NotAPicture);
  EXPECT_EQ(QFile(LogoFileName()).size(), kGif.size()) << "the old logo stays";
  EXPECT_FALSE(QFile::exists(LogoFileName() + ".new"));

  EXPECT_TRUE(DeleteLogo());
  EXPECT_FALSE(QFile::exists(LogoFileName()));
  // With the file already gone, a second delete reports false.
  EXPECT_FALSE(DeleteLogo());
}
