// Page templates read from their text, and pages made from them: controls by name and
// index, loaded elements, frames, captions kept over many rewrites, barcode boxes.
#include <gtest/gtest.h>

#include "EngineTemplate.h"
#include "Page.h"
#include "Template.h"
#include "TemplateCatalogue.h"
#include "VbError.h"
#include "testutils.h"

using print::Page;
using print::Pt;
using print::Template;
using namespace print;

namespace {

// The source name t.tpl is what the expected error texts below begin with.
std::shared_ptr<const Template> parse(const char* text) { return Template::parse(QString::fromUtf8(text), QStringLiteral("t.tpl")); }

TEST(PageTemplate, ReadsControlsFramesAndTexts) {
  // The raw string opens with a line break, so the parser meets a blank line before Page and has
  // to skip it.
  auto t = parse(R"(
Page rptX Width=841.5 Height=595.5 Orientation=2 Caption="Лист 1" Tag="1"
# the look of every later line
Defaults FontName="Liberation Serif" FontSize=9
Label lbReport(2) Left=20 Top=10.25 Width=300 Height=18 Caption="Счет \"А\"\nстрока 2 \\" FontBold=True Alignment=2
Frame frSign Left=100 Top=500 Width=300 Height=60 Visible=False
  Frame frInner Left=10 Top=5 Width=100 Height=40
    Label lRep(5) Left=2 Top=3 Width=80 Height=12 Caption="Сдал" Tag="x"
  End
End
Line lnHeader X1=20 Y1=40 X2=820 Y2=40 BorderWidth=2
Shape shBC(0) Left=1 Top=2 Width=3 Height=4 FillStyle=0 FillColor=&H00FF00&
)");
  EXPECT_EQ(t->name(), QStringLiteral("rptX"));
  // Pt counts in ten-thousandths of a point: 841.5 × 10000 = 8415000.
  EXPECT_EQ(t->width(), Pt::fromScaled(8415000));
  EXPECT_EQ(t->orientation(), kLandscape);
  // A frame comes before the controls inside it, as in the file, and an array is listed by its
  // name without the index.
  EXPECT_EQ(t->controlNames(), QStringList({"lbReport", "frSign", "frInner", "lRep", "lnHeader", "shBC"}));
  EXPECT_TRUE(t->has(u"lRep", 5));
  // An array need not start at 0: the file gives element 5 alone, and the lower indexes do not
  // exist.
  EXPECT_FALSE(t->has(u"lRep", 4));
  EXPECT_FALSE(t->has(u"lbData1"));

  Page page(t);
  EXPECT_EQ(page.Caption(), QStringLiteral("Лист 1"));
  EXPECT_EQ(page.Tag(), QStringLiteral("1"));
  Ctl title = page(u"lbReport", 2);
  // In the file's text, \n has become CR LF, and the escaped quotes and backslash have lost their
  // escapes.
  EXPECT_EQ(title.Caption(), QStringLiteral("Счет \"А\"\r\nстрока 2 \\"));
  EXPECT_EQ(title.Top(), Pt::fromScaled(102500));
  EXPECT_EQ(title.FontName(), QStringLiteral("Liberation Serif"));
  // The size and the font name come from the Defaults line; bold and alignment are the label's
  // own.
  EXPECT_DOUBLE_EQ(title.FontSize(), 9);
  EXPECT_TRUE(title.FontBold());
  EXPECT_EQ(title.Alignment(), 2);

  // Inside two frames: placed relative to them, hidden with the outer one.
  Ctl rep = page(u"lRep", 5);
  // The offsets of both frames add up: 100 + 10 + 2 = 112 across and 500 + 5 + 3 = 508 down.
  EXPECT_EQ(rep.pageLeft(), Pt(112));
  EXPECT_EQ(rep.pageTop(), Pt(508));
  EXPECT_EQ(rep.Tag(), QStringLiteral("x"));
  // Visible() is the control's own flag, while shown() also depends on the frames around it.
  // Showing the outer frame is therefore enough to change shown() without touching the label.
  EXPECT_TRUE(rep.Visible());
  EXPECT_FALSE(rep.shown());
  page(u"frSign").setVisible(true);
  EXPECT_TRUE(rep.shown());

  Ctl line = page(u"lnHeader");
  EXPECT_EQ(line.X2(), Pt(820));
  EXPECT_EQ(line.style().borderWidth, 2);
  EXPECT_EQ(page(u"shBC", 0).style().fillColor, 0x00FF00u);
}

TEST(PageTemplate, TwipsTemplatesArePlacedInPoints) {
  auto t = parse("Page rptA6 ScaleMode=1 Width=5955 Height=8385\nLabel lbHeader Left=300 Top=150 Width=2000 Height=300\n");
  // Twenty twips make a point: 5955 / 20 = 297.75, held as 2977500. The label's 300 twips give 15
  // points in the same way.
  EXPECT_EQ(t->width(), Pt::fromScaled(2977500));
  Page page(t);
  EXPECT_EQ(page(u"lbHeader").Left(), Pt(15));
  EXPECT_EQ(page(u"lbHeader").Height(), Pt(15));
}

TEST(PageTemplate, RefusesWhatBreaksTheFormatNamingTheLine) {
  // The number after t.tpl is the line where the parser gave up. For the frame without End that is
  // the last line of the text, not the line of the Frame. The value 1.23456 is refused because it
  // has five decimals and Pt holds four.
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"Label lbA Left=1\n", "t.tpl:1: первой должна идти строка Page"},
      {"Page p\nLabel lbA Left=1 Colour=2\n", "t.tpl:2: неизвестное свойство «Colour»"},
      {"Page p\nLabel lbA Left=x\n", "t.tpl:2: Left: «x» не число"},
      {"Page p\nLabel lbA Left=1.23456\n", "t.tpl:2: Left: «1.23456» не число"},
      {"Page p\nLabel lbA Caption=\"open\n", "t.tpl:2: текст без закрывающей кавычки"},
      {"Page p\nFrame fmA\nLabel lbA\n", "t.tpl:3: у рамки fmA нет End"},
      {"Page p\nEnd\n", "t.tpl:2: End без Frame"},
      {"Page p\nLabel lbA\nLabel lbA\n", "t.tpl:3: второй элемент с именем «lbA»"},
      {"Page p\nLabel lbA(0)\nLabel lbA(0)\n", "t.tpl:3: второй элемент «lbA(0)»"},
      {"Page p\nLabel lbA(0)\nLabel lbA\n", "t.tpl:3: «lbA» и массив, и одиночный элемент"},
      {"Page p\nLabel lbA(0)\nShape lbA(1)\n", "t.tpl:3: элементы массива «lbA» разного вида"},
      {"Page p\nGrid fgA\n", "t.tpl:2: неизвестный вид элемента «Grid»"},
      {"Page p\nLabel lbA Alignment=3\n", "t.tpl:2: Alignment: 3 вне 0..2"},
      {"Page p\nLabel lbA FontSize=0\n", "t.tpl:2: FontSize должен быть больше 0"},
      {"Page p\nLabel lbA(x)\n", "t.tpl:2: неверный индекс в «lbA(x)»"},
      {"Page p Orientation=3\n", "t.tpl:1: Orientation бывает 1 или 2"},
  };
  for (const auto& c : cases) {
    try {
      parse(c.text);
      // Reached only when parse() did not throw, that is, when a broken text was accepted.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.number(), 5);
      EXPECT_EQ(e.description(), QString::fromUtf8(c.says)) << c.text;
    }
  }
}

TEST(PageModel, ControlsByNameAndIndexWithTheRuntimesErrors) {
  auto page = enginetest::newEnginePage();
  Page& p = *page;
  // 730 is for a name the page does not have, 340 for an element its array does not have. 343
  // covers both mismatches of kind: an index given to a single control, and an array used without
  // one.
  EXPECT_EQ(testutils::errorOf([&] { p(u"lbMissing"); }), 730);
  EXPECT_EQ(testutils::errorOf([&] { p(u"lbData1", 1); }), 340);
  EXPECT_EQ(testutils::errorOf([&] { p(u"fmFooter", 0); }), 343);
  EXPECT_EQ(testutils::errorOf([&] { p(u"lbData1"); }), 343);
  // Element 0 comes from the template, so it can be neither loaded again (360) nor unloaded (362).
  EXPECT_EQ(testutils::errorOf([&] { p.Load(u"lbData1", 0); }), 360);
  EXPECT_EQ(testutils::errorOf([&] { p.Load(u"fmHeader", 1); }), 343);
  EXPECT_EQ(testutils::errorOf([&] { p.Unload(u"lbData1", 0); }), 362);
  // The refused calls above must leave the arrays as they were.
  EXPECT_EQ(p.Count(u"lbData1"), 1);
  EXPECT_EQ(p.UBound(u"lbGroup1"), 0);
}

TEST(PageModel, ALoadedElementIsTheLowestAsItIsNowHidden) {
  auto page = enginetest::newEnginePage();
  Page& p = *page;
  Ctl designed = p(u"lbData2", 0);
  // Changed before the load on purpose: the copy must show 70 and the new texts, not the
  // template's 55 and blank caption.
  designed.setWidth(Pt(70));
  designed.setCaption(u"образец");
  designed.setTag(QStringLiteral("7"));
  Ctl loaded = p.Load(u"lbData2", 3);
  EXPECT_FALSE(loaded.Visible());
  EXPECT_EQ(loaded.Index(), 3);
  EXPECT_EQ(loaded.Width(), Pt(70));
  EXPECT_EQ(loaded.Left(), designed.Left());
  EXPECT_DOUBLE_EQ(loaded.FontSize(), 9);
  EXPECT_EQ(loaded.BorderStyle(), 1);
  EXPECT_EQ(loaded.Caption(), QStringLiteral("образец"));
  EXPECT_EQ(loaded.Tag(), QStringLiteral("7"));
  // A gap stays a gap; the highest index counts.
  EXPECT_EQ(p.Count(u"lbData2"), 2);
  EXPECT_EQ(p.UBound(u"lbData2"), 3);
  EXPECT_FALSE(p.exists(u"lbData2", 2));
  // The copy has a caption of its own from here on; writing it must not reach the element it was
  // copied from.
  loaded.setCaption(u"другое");
  EXPECT_EQ(designed.Caption(), QStringLiteral("образец"));
  p.Unload(u"lbData2", 3);
  EXPECT_FALSE(p.exists(u"lbData2", 3));
  EXPECT_EQ(p.Count(u"lbData2"), 1);
}

TEST(PageModel, CaptionsSurviveManyRewritesAndTheBufferStaysSmall) {
  auto page = enginetest::newEnginePage();
  Page& p = *page;
  std::vector<Ctl> cells;
  for (int i = 1; i <= 40; ++i) cells.push_back(p.Load(u"lbData3", i));
  // Measured after the loads, so that the limit at the end covers only what the rewriting adds.
  // The loop writes 500 × 40 = 20,000 captions of at least 15 characters, some 600,000 bytes in
  // UTF-16, which would go far past 16 KB if replaced texts were kept.
  const std::size_t before = p.bytes();
  for (int round = 0; round < 500; ++round)
    for (std::size_t i = 0; i < cells.size(); ++i)
      cells[i].setCaption(QStringLiteral("строка %1 круг %2").arg(i).arg(round));
  // A caption copied from another one on the same page (the buffer may move meanwhile).
  for (std::size_t i = 1; i < cells.size(); ++i) cells[i].setCaption(cells[i - 1].captionView());
  EXPECT_EQ(cells[0].Caption(), QStringLiteral("строка 0 круг 499"));
  // Each cell copies the one before it, already overwritten, so the first cell's text travels
  // through to the last.
  EXPECT_EQ(cells[39].Caption(), QStringLiteral("строка 0 круг 499"));
  EXPECT_EQ(p(u"lbReport", 0).Caption(), QStringLiteral("Проверка разметки"));
  EXPECT_LT(p.bytes(), before + 16 * 1024);
}

TEST(PageModel, TagsShareTheCaptionsBufferThroughRewritesLoadsAndUnloads) {
  Page p(parse("Page rptT Width=595.5 Height=400\nLabel lbRow(0) Left=1 Top=1 Width=50 Height=10 Caption=\"0\" Tag=\"образец\"\n"));
  std::vector<Ctl> rows;
  // rows[i] holds element i + 1, because element 0 is the designed one and is not in the vector.
  for (int i = 1; i <= 40; ++i) rows.push_back(p.Load(u"lbRow", i));
  EXPECT_EQ(rows[39].Tag(), QStringLiteral("образец"));  // the designed tag, as loaded
  // Tags and captions rewritten in turn, many times over: the buffer is packed meanwhile.
  for (int round = 0; round < 300; ++round)
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Writing tag and caption alternately mixes both kinds of text in the one buffer, so a
      // mistake in moving either would show in the values read below.
      rows[i].setTag(QStringLiteral("%1.%2").arg(i).arg(round));
      rows[i].setCaption(QStringLiteral("строка %1 круг %2").arg(i).arg(round));
    }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Tag(), QStringLiteral("%1.299").arg(i));
    EXPECT_EQ(rows[i].Caption(), QStringLiteral("строка %1 круг 299").arg(i));
  }
  // An emptied tag must read back as empty and not as its former text.
  rows[5].setTag(QString());
  EXPECT_EQ(rows[5].Tag(), QString());
  // Element 7 is rows[6], a handle not used after this. The checks after squeeze() read its
  // neighbour and the designed element, whose texts must have survived the removal.
  p.Unload(u"lbRow", 7);
  p.squeeze();
  EXPECT_EQ(rows[7].Tag(), QStringLiteral("7.299"));  // element 8
  EXPECT_EQ(p(u"lbRow", 0).Tag(), QStringLiteral("образец"));
  EXPECT_EQ(p(u"lbRow", 0).Caption(), QStringLiteral("0"));
  // A loaded element takes the lowest element's tag as the page holds it now.
  p(u"lbRow", 0).setTag(QStringLiteral("новый"));
  // Index 7 is free again after the unload; otherwise Load would raise error 360.
  EXPECT_EQ(p.Load(u"lbRow", 7).Tag(), QStringLiteral("новый"));
  EXPECT_LT(p.bytes(), 16 * 1024u);
}

TEST(PageModel, GeometryBeyondAnySheetIsHeldAtItsBound) {
  auto page = enginetest::newEnginePage();
  Ctl c = (*page)(u"lbData1", 0);
  c.setHeight(Pt(1500000));
  // A size or position out of range raises no error but is cut to 200000 points, in either
  // direction for a position.
  EXPECT_EQ(c.Height(), Pt(200000));
  c.setTop(Pt(-300000));
  EXPECT_EQ(c.Top(), Pt(-200000));
}

TEST(PageModel, BarcodeBoxesLoadAsShapesPlacedInTwips) {
  auto page = enginetest::newEnginePage();
  vb::ShapeArrayTarget& target = *page;
  // Arguments are in twips, 20 to a point: left 200 gives 10, top 400 gives 20, width 30 gives 1.5
  // and height 600 gives 30. The second box starts at 200 + 30 = 230, where the first one ends.
  target.LoadFilledBox(200, 400, 30, 600, 0x000000, 0x000000);
  target.LoadFilledBox(230, 400, 15, 600, 0xFFFFFF, 0xFFFFFF);
  // The designed element 0 counts too. It stays hidden and the boxes become elements 1 and 2.
  EXPECT_EQ(page->Count(u"shBC"), 3);
  Ctl bar = (*page)(u"shBC", 1);
  EXPECT_TRUE(bar.Visible());
  EXPECT_EQ(bar.Left(), Pt(10));
  EXPECT_EQ(bar.Top(), Pt(20));
  EXPECT_EQ(bar.Width(), 1.5_pt);
  EXPECT_EQ(bar.Height(), Pt(30));
  EXPECT_EQ(bar.style().fillStyle, 0);
  EXPECT_EQ((*page)(u"shBC", 2).style().fillColor, 0xFFFFFFu);
  EXPECT_FALSE((*page)(u"shBC", 0).Visible());
}

TEST(TemplateCatalogue, ReadsATemplateOnceAndRunsItsLoadStepOnEveryPage) {
  // Must come first: it adds the folder in which the catalogue finds the test template.
  enginetest::engineTemplate();
  auto& catalogue = print::templates();
  // The pointers are compared, not the contents: the second call must return the same object.
  EXPECT_EQ(catalogue.find(enginetest::kTemplate).get(), catalogue.find(enginetest::kTemplate).get());
  EXPECT_TRUE(catalogue.names().contains(enginetest::kTemplate));
  int runs = 0;
  catalogue.setLoadStep(enginetest::kTemplate, [&runs](Page& p) {
    ++runs;
    p(u"lbReport", 0).setCaption(u"Заголовок шага загрузки");
  });
  auto first = catalogue.newPage(enginetest::kTemplate);
  auto second = catalogue.newPage(enginetest::kTemplate);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ((*second)(u"lbReport", 0).Caption(), QStringLiteral("Заголовок шага загрузки"));
  // The catalogue is shared by the whole test program. A step left in place would change the pages
  // of later tests and would still refer to the local counter after this test has ended.
  catalogue.setLoadStep(enginetest::kTemplate, {});
  // The step wrote to the pages, not to the shared template, so a page made without it has the
  // designed caption again.
  EXPECT_EQ((*catalogue.newPage(enginetest::kTemplate))(u"lbReport", 0).Caption(), QStringLiteral("Проверка разметки"));
  EXPECT_EQ(testutils::errorOf([&] { catalogue.find(QStringLiteral("rptNowhere")); }), 53);
}

}  // namespace
