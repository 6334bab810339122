// Storing, deleting and copying TovarsSpec and their lines, with the journal of the
// model.
#include "cartridge_setup/SpecStore.h"
#include "FailingWrites.h"
#include "cartridge_setup/CartReference.h"
#include "cartridges/clsModel.h"
#include "tovarsspec_fixture.h"

using namespace cartridge_setup::specedit;

namespace {

// Builds a row as the editor's list holds it, with version and prices as typed text. Id 0 means a
// row not stored yet. `edited` is the mark LoadFromFormSpec goes by, so a test passes false for a
// row that must be left alone.
SpecRow specRow(std::int32_t id, std::int32_t type, const char* typeName, const char* version, std::int32_t status,
                const char* statusName, const char* price, const char* priceVK, bool edited = true) {
  SpecRow r;
  r.id = id;
  r.typeId = type;
  r.typeName = QString::fromUtf8(typeName);
  r.version = QString::fromUtf8(version);
  r.statusId = status;
  r.statusName = QString::fromUtf8(statusName);
  r.price = QString::fromUtf8(price);
  r.priceVK = QString::fromUtf8(priceVK);
  r.edited = edited;
  return r;
}

// Builds a line as the editor holds it, figures as typed text. Id 0 is for AddNewContent, which
// fills the Id in; LoadFromFormContent writes lines built with a stored Id.
LineRow lineRow(std::int32_t id, std::int32_t item, const char* name, const char* qty, const char* priceOut,
                const char* active = "Да") {
  return {id, item, QString::fromUtf8(name), QString::fromUtf8(qty), QString::fromUtf8(priceOut), QString::fromUtf8(active),
          true};
}

// The journal texts of one model in the order they were written. Comparing the whole list also
// proves that refused postings left no line in it.
QStringList journal(std::int32_t model) {
  return testsupport::mainRows(QStringLiteral("SELECT TextG FROM Jrn WHERE DocType = 16 AND DocId = ? ORDER BY Id"), {model});
}

}  // namespace

TEST_F(TovarsSpecTest, TovarsSpecsAreStoredWithTheirJournalLines) {
  // The empty price is stored as 0, and the comma in "150,5" is read as the decimal sign.
  const std::int32_t id = AddNewSpec(10, specRow(0, 1, "Заправка", "1", 1, "АКТИВНА", "", "150,5"));
  ASSERT_GT(id, 0);
  EXPECT_EQ(one("SELECT Id_main, Id_type, Version, Id_status, Price, PriceVK FROM TovarsSpec WHERE Id = ?", {id}),
            "10|1|1|1|0|150,5");
  EXPECT_EQ(AddNewSpec(10, specRow(0, 0, "", "1", 1, "АКТИВНА", "", "")), 0);  // no type yet: nothing stored

  // Only marked rows are rewritten, and only those of the model shown: a row that is
  // another model's (moved there meanwhile) refuses the whole saving, nothing written.
  run({"INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (50, 20, 1, 1, 1)"});
  try {
    // The first row is good and belongs to model 10; only row 50, of model 20, is wrong. The good
    // one must stay unwritten as well.
    LoadFromFormSpec(10, {specRow(id, 2, "Восстановление", "3", 2, "НЕАКТИВНА", "200", ""),
                          specRow(50, 1, "Заправка", "4", 1, "АКТИВНА", "", "")});
    ADD_FAILURE() << "another model's row was written";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), 3197);
  }
  EXPECT_EQ(rows("SELECT Id_type, Version, Id_status, Price, PriceVK FROM TovarsSpec ORDER BY Id"),
            (QStringList{"1|1|1|0|150,5", "1|1|1|0|0"}));
  // The second row has the same Id but is not marked. Were the mark ignored, it would overwrite
  // the first with type 1, version 9 and the check below would fail.
  LoadFromFormSpec(10, {specRow(id, 2, "Восстановление", "3", 2, "НЕАКТИВНА", "200", ""),
                        specRow(id, 1, "Заправка", "9", 1, "АКТИВНА", "", "", false)});
  // An empty price cell clears the stored price: PriceVK goes from 150,5 to 0.
  EXPECT_EQ(rows("SELECT Id_type, Version, Id_status, Price, PriceVK FROM TovarsSpec ORDER BY Id"),
            (QStringList{"2|3|2|200|0", "1|1|1|0|0"}));
  // Two lines only: the row without a type, the refused saving and the unmarked row journaled
  // nothing.
  EXPECT_EQ(journal(10), (QStringList{"Доб спецификации Заправка версия 1 статус АКТИВНА цена 0 цена ВК 150,5",
                                      "Ред спецификации Восстановление версия 3 статус НЕАКТИВНА цена 200 цена ВК 0"}));
  EXPECT_TRUE(journal(0).isEmpty());
}

TEST_F(TovarsSpecTest, LinesThatAreNoNumbersOrBelowZeroAreNotStored) {
  run({"INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (5, 10, 1, 1, 1)"});
  LineRow toner = lineRow(0, 1, "Тонер", "2,5", "");
  ASSERT_TRUE(AddNewContent(10, 5, toner).done);
  // AddNewContent has put the new Id into `toner`, which the rest of the test uses to address the
  // line.
  EXPECT_EQ(one("SELECT Id_main, Id_tovar, QTY, Active, PriceOut FROM TovarSpecContent WHERE Id = ?", {toner.id}),
            "5|1|2,5|1|0");
  struct Case {
    const char* qty;
    const char* price;
    const char* refusal;
  };
  // An empty quantity is refused as no number, while an empty outgoing price is accepted and
  // stored as 0. "1O" ends in a letter, not a zero.
  const Case cases[] = {{"два", "", "Значение должно быть числовым!"},
                        {"2", "1O", "Значение должно быть числовым!"},
                        {"", "", "Значение должно быть числовым!"},
                        {"-1", "", "Значение не может быть отрицательным!"},
                        {"1", "-0,5", "Значение не может быть отрицательным!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.qty) + " " + c.price);
    LineRow bad = lineRow(0, 2, "Чип", c.qty, c.price);
    const Outcome added = AddNewContent(10, 5, bad);
    EXPECT_FALSE(added.done);
    ASSERT_EQ(added.messages.size(), 1u);
    EXPECT_EQ(added.messages[0].text, QString::fromUtf8(c.refusal));
    // The Id stays 0 after a refusal, so the row still counts as new and can be corrected and
    // added again.
    EXPECT_EQ(bad.id, 0);
    // An edit pass with one bad line stores none of its lines.
    const Outcome r =
        LoadFromFormContent(10, 5, {lineRow(toner.id, 1, "Тонер", "3", "20"), lineRow(toner.id, 1, "Тонер", c.qty, c.price)});
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, QString::fromUtf8(c.refusal));
    EXPECT_EQ(r.messages[0].style, vb::vbCritical);
  }
  // The good line of each refused pass would have left "3|20" here.
  EXPECT_EQ(one("SELECT QTY, PriceOut FROM TovarSpecContent"), "2,5|0");

  // A quantity of 0 may be stored: the write-off passes such a line over.
  ASSERT_TRUE(LoadFromFormContent(10, 5, {lineRow(toner.id, 1, "Тонер", "0", "20", "Нет")}).done);
  // The "Нет" of the line is stored as Active 0.
  EXPECT_EQ(one("SELECT QTY, PriceOut, Active FROM TovarSpecContent"), "0|20|0");
  // The five bad cases, each tried as a new line and as an edit, left nothing between these two
  // entries.
  EXPECT_EQ(journal(10), (QStringList{"Доб комплектовки Тонер кол 2,5", "Ред комплектовки Тонер кол 0 цена(вых) 20 акт Нет"}));
}

TEST_F(TovarsSpecTest, ATovarsSpecUsedByAWorkIsNotDeleted) {
  // The work in CartCardsTable points to TovarsSpec 5 and blocks its deletion. The second line
  // belongs to 6 and is there to show that deleting 5 takes only its own lines.
  run({"INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (5, 10, 1, 2, 1)",
       "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active) VALUES (5, 1, 2, 1)",
       "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active) VALUES (6, 1, 2, 1)",
       "INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (1, 'Опт')",
       "INSERT INTO TovarsSpecPrice (Id_main, Id_column, Price) VALUES (5, 1, 100)",
       "INSERT INTO CartCardsTable (Id_main, Spec) VALUES (1, 5)"});
  const SpecRow row = specRow(5, 1, "Заправка", "2", 1, "АКТИВНА", "", "");
  const Outcome refused = DeleteSpecification(10, row);
  EXPECT_FALSE(refused.done);
  ASSERT_EQ(refused.messages.size(), 1u);
  EXPECT_EQ(refused.messages[0].text,
            "Удаление спецификации невозможно.Для отключения переведите ее в состояние 'ОТКЛЮЧЕНА'");
  // The title carries the number of works that use the TovarsSpec, here 1.
  EXPECT_EQ(refused.messages[0].title, "Всего ссылок на спецификацию - 1");
  EXPECT_EQ(refused.messages[0].style, vb::vbExclamation);
  EXPECT_EQ(one("SELECT Count(*) FROM TovarsSpec"), "1");

  // With the last work gone, the same call on the same row succeeds.
  run({"DELETE FROM CartCardsTable"});
  ASSERT_TRUE(DeleteSpecification(10, row).done);
  // Its lines and its column prices go with it; another TovarsSpec's line stays.
  EXPECT_EQ(rows("SELECT Id_main FROM TovarSpecContent"), QStringList{"6"});
  EXPECT_EQ(one("SELECT Count(*) FROM TovarsSpec"), "0");
  EXPECT_EQ(one("SELECT Count(*) FROM TovarsSpecPrice"), "0");
  DeleteContent(10, lineRow(2, 1, "Тонер", "2", ""));
  EXPECT_EQ(one("SELECT Count(*) FROM TovarSpecContent"), "0");
  // The refused attempt is not journaled, and the lines and column prices that went with the
  // TovarsSpec get no entries of their own.
  EXPECT_EQ(journal(10), (QStringList{"Удаление спецификации Заправка версия 2", "Удаление комплектовки Тонер кол 2"}));
}

TEST_F(TovarsSpecTest, OneTemplateTovarsSpecIsCopiedAsTheNextInactiveVersion) {
  // The template model 20 has version 3 of type 1, and model 10 already has version 1 of it. The
  // copy must therefore get version 2, counted from the receiving model and not from the template.
  run({"INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (5, 20, 1, 3, 1)",
       "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (6, 20, 2, 1, 1)",
       "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (7, 10, 1, 1, 1)",
       "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active, Remark) VALUES (5, 1, 2, 0, 'свой ')",
       "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active) VALUES (5, 3, 1, 1)"});
  const TemplateCopy copy = CopyTemplateSpec(10, QStringLiteral("Q2612A"), 5);
  EXPECT_FALSE(copy.notice.refused());
  // Status 2 is "НЕАКТИВНА": a copy never becomes a second active TovarsSpec beside number 7.
  EXPECT_EQ(one("SELECT Id_main, Id_type, Version, Id_status, Price, Remark FROM TovarsSpec WHERE Id = ?", {copy.specId}),
            "10|1|2|2|0|Шаблон: Q2612A");
  // The template's first line was inactive (0), but its copy is active. Its own remark is kept
  // with the template's name added after it; a line without a remark gets just the added text.
  EXPECT_EQ(rows("SELECT Id_tovar, QTY, Active, Remark FROM TovarSpecContent WHERE Id_main = ? ORDER BY Id", {copy.specId}),
            (QStringList{"1|2|1|свой Шаблон: Q2612A", "3|1|1|Шаблон: Q2612A"}));

  // TovarsSpec 6 has no lines, and model 10 has nothing of type 2 yet, so the copy starts at
  // version 1.
  const TemplateCopy empty = CopyTemplateSpec(10, QStringLiteral("Q2612A"), 6);
  ASSERT_TRUE(empty.notice.refused());
  EXPECT_EQ(empty.notice.text, "Выбранная для шаблона спецификация не имеет содержания!");
  // The notice is no refusal of the posting: the empty TovarsSpec is stored and stays.
  EXPECT_EQ(one("SELECT Version, Id_status FROM TovarsSpec WHERE Id = ?", {empty.specId}), "1|2");
  // Each copy writes two entries, the template's name first and then the new TovarsSpec, the empty
  // copy included.
  EXPECT_EQ(journal(10), (QStringList{"Шаблон Q2612A", "Доб спецификации Заправка версия 2 статус НЕАКТИВНА цена 0 цена ВК 0",
                                      "Шаблон Q2612A",
                                      "Доб спецификации Восстановление версия 1 статус НЕАКТИВНА цена 0 цена ВК 0"}));
}

TEST_F(TovarsSpecTest, AllActiveTemplateTovarsSpecsAreCopiedAsVersionOne) {
  // Only status 1 counts as active, so 5 and 6 are copied and 7, with status 3, is not. Model 10
  // already has version 1 of type 1.
  run({"INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (5, 20, 1, 3, 1)",
       "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (6, 20, 2, 2, 1)",
       "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (7, 20, 2, 1, 3)",
       "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (8, 10, 1, 1, 1)",
       "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active) VALUES (6, 1, 4, 1)"});
  CopyAllTemplateSpecs(10, 20, QStringLiteral("Q2612A"));
  // Unlike the copy of a single template, this one does not look for the next version: type 1 gets
  // a second version 1 beside number 8. Both copies are inactive.
  EXPECT_EQ(rows("SELECT Id_type, Version, Id_status, Remark FROM TovarsSpec WHERE Id_main = 10 AND Id > 8 ORDER BY Id"),
            (QStringList{"1|1|2|Шаблон: Q2612A", "2|1|2|Шаблон: Q2612A"}));
  EXPECT_EQ(one("SELECT QTY, Active, Remark FROM TovarSpecContent WHERE Id_main > 8"), "4|1|Шаблон: Q2612A");
  // The whole copy is one journal entry, however many TovarsSpec it brought.
  EXPECT_EQ(journal(10), QStringList{"Доб по шаблону всех активных спецификаций Q2612A"});

  // A template without an active TovarsSpec copies nothing and still succeeds.
  clsModel model;
  // Here model 20 receives and 30 is the template, which has no TovarsSpec at all.
  model.setInit(20);
  EXPECT_TRUE(model.SpecCopy(30, QStringLiteral("x")));
  // The three are 5, 6 and 7: the count with 0 takes in both types and also the one that is not
  // active.
  EXPECT_EQ(model.TotalSpec(0), 3);
}

TEST_F(TovarsSpecTest, APostingThatFailsAtAnyWriteLeavesNothing) {
  // Number 5 has two lines and a column price and 6 has one line, so each posting below makes
  // several writes that can fail halfway.
  run({"INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (5, 20, 1, 3, 1)",
       "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (6, 20, 2, 2, 1)",
       "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active) VALUES (5, 1, 2, 1)",
       "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active) VALUES (5, 3, 1, 1)",
       "INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active) VALUES (6, 2, 1, 1)",
       "INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (1, 'Опт')",
       "INSERT INTO TovarsSpecPrice (Id_main, Id_column, Price) VALUES (5, 1, 100)"});
  const QStringList tables{"TovarsSpec", "TovarSpecContent", "TovarsSpecPrice", "Jrn", "CartModels", "CartPar"};
  // failEachWriteInTurn lets each write fail in turn and gives the number of writes. The posting
  // also goes through once in the end, which the final row check relies on.
  EXPECT_EQ(testsupport::failEachWriteInTurn([] { CopyAllTemplateSpecs(10, 20, QStringLiteral("Q2612A")); }, tables), 6);  // two TovarsSpec, three lines, the journal
  // One TovarsSpec, its two lines and two journal entries make 5.
  EXPECT_EQ(testsupport::failEachWriteInTurn([] { CopyTemplateSpec(10, QStringLiteral("Q2612A"), 5); }, tables), 5);
  EXPECT_GT(testsupport::failEachWriteInTurn(
                [] {
                  LoadFromFormSpec(20, {specRow(5, 1, "Заправка", "3", 1, "АКТИВНА", "10", ""),
                                        specRow(6, 2, "Восстановление", "2", 1, "АКТИВНА", "20", "")});
                },
                tables),
            3);
  EXPECT_GT(testsupport::failEachWriteInTurn([] { DeleteSpecification(20, specRow(5, 1, "Заправка", "3", 1, "", "", "")); },
                                             tables),
            3);
  EXPECT_GT(testsupport::failEachWriteInTurn(
                [] {
                  // The fixture puts both models under manufacturer 1; a row of another
                  // manufacturer would refuse the save before the failing writes were tried.
                  cartridge_setup::cartref::LoadFromFormCartr(1, {{10, "CE285A", "1", "2", "0", "0", "", ""}, {20, "Q", "1", "", "", "", "", ""}});
                },
                tables),
            1);
  // Each posting has taken effect exactly once, so no failed attempt left a row: 5 is deleted and
  // 6 remains, the copy of all gave two rows of version 1, and the single copy then took version
  // 2.
  EXPECT_EQ(rows("SELECT Id_main, Version, Id_status FROM TovarsSpec ORDER BY Id"),
            (QStringList{"20|2|1", "10|1|2", "10|1|2", "10|2|2"}));
  // The only price was that of TovarsSpec 5 and went with it. The copies made before that brought
  // no column prices along, or some would be left here.
  EXPECT_EQ(one("SELECT Count(*) FROM TovarsSpecPrice"), "0");
}
