/*
 * Puts the engine tests' template through the real route: the text is written to a temporary file,
 * its folder is added to the program's catalogue, and the catalogue loads it by name. The first
 * call does the writing, later ones get the cached template.
 */
#include "EngineTemplate.h"

#include <QFile>
#include <QTemporaryDir>

#include "TemplateCatalogue.h"

namespace enginetest {

namespace {
// Neighbouring cells overlap by 0.7 points: column 2 starts at 20 + 40 - 0.7 = 59.3, column 3 at
// 59.3 + 55 - 0.7 = 113.6.
const char* const kText = R"(# The engine's test page.
Page rptEngineTest Width=595.5 Height=400 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbReport(0) Left=20 Top=8 Width=400 Height=16 Caption="Проверка разметки" FontSize=12 FontBold=True
Frame fmHeader Left=20 Top=30 Width=400 Height=20
  Label lbReportF(1) Left=0 Top=0 Width=40 Height=20 Caption="№" BorderStyle=1 Alignment=2
  Label lbReportF(2) Left=39.3 Top=0 Width=55 Height=20 Caption="Наименование" BorderStyle=1
End
Label lbGroup1(0) Left=20 Top=50 Width=400 Height=14 Caption=" " BorderStyle=1 FontBold=True
Label lbGroupS1(0) Left=360 Top=50 Width=60 Height=14 Caption=" " BorderStyle=1
Label lbData1(0) Left=20 Top=50 Width=40 Height=15 Caption=" " BorderStyle=1
Label lbData2(0) Left=59.3 Top=50 Width=55 Height=15 Caption=" " BorderStyle=1 FontSize=9
Label lbData3(0) Left=113.6 Top=50 Width=120 Height=15 Caption=" " BorderStyle=1
Label lbData4(0) Left=232.9 Top=50 Width=2 Height=15 Caption=" " BorderStyle=1
Shape shBC(0) Left=450 Top=8 Width=1 Height=1 Visible=False
Frame fmFooter Left=20 Top=360 Width=555 Height=30
  Label lbFooterF(0) Left=0 Top=0 Width=200 Height=15 Caption="Print time"
  Label lbFooterF(1) Left=355 Top=0 Width=200 Height=15 Caption="Pages" Alignment=1
End
)";
}  // namespace

std::shared_ptr<const print::Template> engineTemplate() {
  static QTemporaryDir folder;
  // The initializer runs once. The file is closed when the lambda returns, so its text is on disk
  // before find() below reads it.
  static bool written = [] {
    QFile f(folder.filePath(kTemplate + QStringLiteral(".tpl")));
    f.open(QIODevice::WriteOnly);
    f.write(kText);
    print::templates().addFolder(folder.path());
    return true;
  }();
  (void)written;
  return print::templates().find(kTemplate);
}

std::unique_ptr<print::Page> newEnginePage() {
  // Called for its effect: until the folder is added, newPage() would throw error 53.
  engineTemplate();
  return print::templates().newPage(kTemplate);
}

}  // namespace enginetest
