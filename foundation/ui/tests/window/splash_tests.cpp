// The splash plate over a long job: only a job that can stop offers «Прервать», and the
// job hears the worker press it.
#include <gtest/gtest.h>

#include "CommandButton.h"
#include "Form.h"
#include "foundation/Splash.h"
#include "foundation/ui/frmLoad.h"

namespace {

frmLoad* plate() { return dynamic_cast<frmLoad*>(vb::Forms::find(QString::fromLatin1(frmLoad::FormName))); }

}  // namespace

TEST(SplashPlate, OnlyAJobThatCanStopOffersPrervatAndHearsItPressed) {
  {
    SplashJob download(QStringLiteral("Загрузка"), QStringLiteral("Производится в директорию /LastVersion "), true);
    ASSERT_NE(plate(), nullptr);
    EXPECT_TRUE(plate()->cmdStop->Visible());
    EXPECT_EQ(plate()->cmdStop->Caption(), QStringLiteral("Прервать"));
    EXPECT_FALSE(SplashStopAsked());
    plate()->cmdStop->Click();
    EXPECT_TRUE(SplashStopAsked());
  }
  EXPECT_FALSE(vb::IsFormLoaded(QString::fromLatin1(frmLoad::FormName)));
  // The next job starts unstopped; one that cannot stop offers nothing.
  {
    SplashJob exchange(QStringLiteral("Обмен данными"), QStringLiteral("Авторизация"));
    ASSERT_NE(plate(), nullptr);
    EXPECT_FALSE(plate()->cmdStop->Visible());
    EXPECT_FALSE(SplashStopAsked());
  }
  SplashJob next(QStringLiteral("Загрузка"), QString(), true);
  EXPECT_FALSE(SplashStopAsked());
}
