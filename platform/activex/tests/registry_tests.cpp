// The class registry file and the identifiers written into it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Com.h"
#include "ComRegistry.h"
#include "VbError.h"
#include "testutils.h"

namespace {

// A file that cannot be opened reads as empty, so a comparison of contents proves something only
// when the expected side is known to hold text.
QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ComGuid, ParsesAndPrintsTheRegistryForm) {
  constexpr com::GUID g = com::guid("{11EA802E-60D4-4A4D-91D1-43C40B01DDD6}");
  // The last two groups fill Data4 byte by byte, 91 D1 and then 43 C4 0B 01 DD D6, so index 0 is
  // 0x91 and index 7 is 0xD6. The static_assert also requires that guid() can be evaluated at
  // compile time.
  static_assert(g.Data1 == 0x11EA802E && g.Data2 == 0x60D4 && g.Data3 == 0x4A4D && g.Data4[0] == 0x91 &&
                g.Data4[7] == 0xD6);
  EXPECT_EQ(com::toString(g), QStringLiteral("{11EA802E-60D4-4A4D-91D1-43C40B01DDD6}"));
  // Lower-case digits parse to the same value, though printing gives upper case.
  EXPECT_EQ(com::guidFromString(u"{11ea802e-60d4-4a4d-91d1-43c40b01ddd6}"), g);
  EXPECT_FALSE(com::guidFromString(u"Pelmora.ocxComboBox").has_value());
}

TEST(ComRegistry, UnregisteringRemovesExactlyWhatWasRegistered) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ComRegistry.ini"));
  com::Registry reg(path);
  // Another library's entries, one of them under a key the second library shares.
  const std::vector<com::RegistryEntry> other{
      {QStringLiteral("CLSID\\{00000000-0000-0000-0000-0000000000AA}"), {}, QStringLiteral("Other.Control")},
      {QStringLiteral("Shared\\Key"), QStringLiteral("OtherValue"), QStringLiteral("1")},
  };
  reg.add(other);
  // Taken with only the other library's entries in the file, so the byte comparison at the end
  // also covers their order and layout.
  const QByteArray before = contents(path);

  // The entries cover a default value, a named value under the shared key, a text holding "=" and
  // Cyrillic letters, and an empty value. The "=" inside the text must not be taken for the one
  // that separates name from value.
  const std::vector<com::RegistryEntry> mine{
      {QStringLiteral("CLSID\\{11EA802E-60D4-4A4D-91D1-43C40B01DDD6}\\InprocServer32"), {},
       QStringLiteral("/opt/karvo/libPelmora.so")},
      {QStringLiteral("Pelmora.ocxComboBox\\CLSID"), {}, QStringLiteral("{11EA802E-60D4-4A4D-91D1-43C40B01DDD6}")},
      {QStringLiteral("Shared\\Key"), QStringLiteral("Mine"), QStringLiteral("Текст = со знаком")},
      {QStringLiteral("CLSID\\{11EA802E-60D4-4A4D-91D1-43C40B01DDD6}\\Control"), {}, QString()},
  };
  reg.add(mine);
  // Keys and value names compare as the registry's do, without regard to case.
  EXPECT_EQ(reg.value(QStringLiteral("clsid\\{11ea802e-60d4-4a4d-91d1-43c40b01ddd6}\\inprocserver32")),
            QStringLiteral("/opt/karvo/libPelmora.so"));
  EXPECT_EQ(reg.value(QStringLiteral("Shared\\Key"), QStringLiteral("MINE")), QStringLiteral("Текст = со знаком"));
  EXPECT_EQ(reg.value(QStringLiteral("Shared\\Key"), QStringLiteral("OtherValue")), QStringLiteral("1"));
  // An empty value is there, and differs from a missing one.
  EXPECT_FALSE(reg.value(QStringLiteral("CLSID\\{11EA802E-60D4-4A4D-91D1-43C40B01DDD6}\\Control")).isNull());
  // ProgID was never added under this class, so the answer is null, where Control above gives an
  // empty but non-null string.
  EXPECT_TRUE(reg.value(QStringLiteral("CLSID\\{11EA802E-60D4-4A4D-91D1-43C40B01DDD6}\\ProgID")).isNull());

  // Registering twice changes nothing; unregistering then leaves the file as it was.
  reg.add(mine);
  // One remove follows two adds: a duplicate left by the second add would show in the comparison
  // below.
  reg.remove(mine);
  EXPECT_EQ(contents(path), before);
  // This key held a single value, so removing it takes the key too, while the shared key stays for
  // OtherValue.
  EXPECT_FALSE(reg.hasKey(QStringLiteral("Pelmora.ocxComboBox\\CLSID")));
  EXPECT_EQ(reg.value(QStringLiteral("Shared\\Key"), QStringLiteral("OtherValue")), QStringLiteral("1"));
}

// A program folder copied elsewhere with its registry finds the copy's own libraries.
TEST(ComRegistry, ALibraryBesideTheRegistryIsRecordedByItsNameAndFoundBesideItsCopy) {
  QTemporaryDir first, copy, elsewhere;
  com::setRegistryPath(first.filePath(QStringLiteral("ComRegistry.ini")));
  // No library file is created in these folders: the name is shortened by comparing folders, not
  // by finding the file.
  EXPECT_EQ(com::registeredFile(first.filePath(QStringLiteral("libPelmora.so"))), QStringLiteral("libPelmora.so"));
  const QString other = elsewhere.filePath(QStringLiteral("libOther.so"));
  EXPECT_EQ(com::registeredFile(other), other);
  com::setRegistryPath(copy.filePath(QStringLiteral("ComRegistry.ini")));
  EXPECT_EQ(com::fileOfRegistered(QStringLiteral("libPelmora.so")), copy.filePath(QStringLiteral("libPelmora.so")));
  EXPECT_EQ(com::fileOfRegistered(other), other);
  // The path is shared by the whole process, and the temporary folder it pointed to is deleted
  // when the test ends.
  com::setRegistryPath(QString());
}

TEST(ComRegistry, AnUnwritableFileIsAnError) {
  QTemporaryDir dir;
  // The parent folders are never made, so nothing can be written there. Constructing the registry
  // on such a path must not throw, since it stands outside the EXPECT_THROW.
  com::Registry reg(dir.filePath(QStringLiteral("missing/folder/ComRegistry.ini")));
  EXPECT_THROW(reg.add({{QStringLiteral("K"), {}, QStringLiteral("v")}}), vb::Error);
  // Reading is gentler than writing: a file that is not there counts as a missing value, not an
  // error.
  EXPECT_TRUE(reg.value(QStringLiteral("K")).isNull());
}

}  // namespace
