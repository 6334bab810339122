/*
 * Fills the apparatus repair talon in two forms: two copies on one landscape sheet (17) and a
 * single copy on half a sheet (50). The load routines set the storage warning and the logo; the
 * print routines read the centre and the repair with the Id ReportParam from MainDb and write them
 * into the designed controls. Tables of element numbers let one header routine serve both forms.
 * The full talon adds accessories, works and parts, where the first row uses the designed controls
 * and further rows are loaded under it. A ReportParam below 1 gives a blank form.
 */
#include "reports/RepairTalon.h"

#include <QFileInfo>
#include <QImage>
#include <cmath>
#include <span>

#include "Recordset.h"
#include "ReportLayout.h"
#include "VbError.h"
#include "accounts/Captions.h"
#include "cartridges/mdBarCode.h"
#include "foundation/Globals.h"
#include "printing/AccountWindowReading.h"
#include "printing/FormLanguage.h"
#include "printing/Logo.h"
#include "printing/ReportContainer.h"
#include "printing/CodeBars.h"
#include "printing/clsBC128.h"
#include "PageRenderer.h"
#include "reports/ReportDocuments.h"
#include "reports/ReportPieces.h"

namespace {

// Where one copy shows the repair's fields.
struct Copy {
  int organ;             // lbOrgan, lbAdress, txPhones/lbPhone, imLogo element
  // repairHeader tests only oldSerial, address and repairedBy for -1; the other numbers are used
  // unchecked, so each copy must name a real element for them.
  int number, date, serial, oldSerial;   // lbReport elements (-1: none)
  int model, owner, phone, address, manuf, type;  // lbData2 elements (-1: none)
  // The array that holds the fault text differs by form: lbData3 on the full talon, lbData2 on the
  // half sheet.
  const char16_t* faultArray;
  int fault;
  int acceptedBy, repairedBy;  // lbReport elements (-1: none)
};

// The values follow the field order of Copy. In the second row the number goes to lbReport(18),
// the date to lbReport(14), the model to lbData2(15) and the fault to lbData3(4). The first copy
// has no element for the repairing worker, the second shows him in lbReport(16).
constexpr Copy kTalonCopies[] = {
    {0, 1, 3, 0, 32, 0, 1, 2, 3, 4, 5, u"lbData3", 1, 29, -1},
    {1, 18, 14, 27, 33, 15, 14, 13, 12, 11, 10, u"lbData3", 4, 30, 16},
};
// The half sheet has no place for the old serial, the client's address or the repairing worker,
// hence the three -1 values.
constexpr Copy kHalfSheet = {0, 1, 3, 0, -1, 0, 1, 2, -1, 4, 5, u"lbData2", 3, 29, -1};

QString storageWarning(bool half) {
  return QStringLiteral("Внимание! Изделие, готовое к выдаче заказчику, может находиться в сервисном центре ") +
         (half ? QStringLiteral("не более 3-х месяцев! В противном случае сервис-центр оставляет за собой право выставить")
               : QStringLiteral("не более 3-х месяцев! В противном случае сервис-цент оставляет за собой право выставить")) +
         QStringLiteral(" счет за хранение изделия или распоряжаться изделием по своему усмотрению!");
}

// A text longer than maxLength characters is set smaller.
void adjustSize(print::Ctl c, int maxLength, double size) {
  // The size is set outright, not scaled. With a limit of 30, a text of 30 characters keeps its
  // designed size and one of 31 gets the new one; outer spaces do not count.
  if (c.Caption().trimmed().size() > maxLength) c.setFontSize(print::Pt::fromDouble(size));
}

void repairCentre(print::Page& p, int copy, bool half) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT TOP 1 Organization.Name, Organization.Adress, Organization.Phones FROM Organization"),
      dao::dbOpenSnapshot);
  // Without an Organization row the captions stay as the template has them.
  if (rs.Eof()) return;
  const auto set = [&](const char16_t* name, int field) {
    print::Ctl c = p(name, copy);
    QString text = textOf(rs(field).Value());
    if (!half) text = text.trimmed();
    c.setCaption(text);
    // This comes before the fitting below, so that a text over 30 characters starts there from
    // size 10.
    adjustSize(c, 30, 10);
    // The line has little room to grow: a longer text (a word wider than the line too)
    // is set smaller until it stands whole in it; of two copies side by side, only its
    // own copy would move down under it.
    const print::Pt middle = print::Pt::fromDouble(p.Width().toDouble() / 2);
    std::optional<reports::Band> own;
    if (!half) own = copy == 0 ? reports::Band{print::Pt(0), middle} : reports::Band{middle, p.Width()};
    reports::fitCaptionToBox(c, text, own);
  };
  set(u"lbOrgan", 0);
  set(u"lbAdress", 1);
  set(half ? u"lbPhone" : u"txPhones", 2);
}

// The columns are read by position in repairHeader, so their order must stay: 0 is the serial, 3
// the date, 12 the repairing worker. The inner joins give no row when the card, model,
// manufacturer, type or client is missing; the left joins keep a repair that has no worker yet.
const QString kRepairHeader = QStringLiteral(
    "SELECT AppCards.Serial, AppCards.SerialOld, AppRepair.Number, AppRepair.DateFirst, AppRepair.Remark, "
    "AppModels.Name, CartManuf.Name, AppTypes.Name, Clients.Name, Clients.Adress, Clients.Phone, Workers.Name, "
    "Workers_1.Name FROM ((((((AppCards INNER JOIN AppRepair ON AppCards.Id = AppRepair.Cart) INNER JOIN AppModels ON "
    "AppCards.Model = AppModels.Id) INNER JOIN CartManuf ON AppModels.Manuf = CartManuf.Id) INNER JOIN AppTypes ON "
    "AppModels.Type = AppTypes.Id) INNER JOIN Clients ON AppCards.Client = Clients.Id) LEFT JOIN Workers ON "
    "AppRepair.WorkerIn = Workers.Id) LEFT JOIN Workers AS Workers_1 ON AppRepair.WorkerOut = Workers_1.Id "
    "WHERE AppRepair.Id = ?");

// One row of the query fills each copy in turn. The serial and its bars come last in the loop
// because an unsuitable serial ends the copy's turn with continue; a field set after them would be
// skipped for such a copy.
void repairHeader(print::Page& p, std::span<const Copy> copies, bool half) {
  dao::Recordset rs = MainDb.OpenRecordset(kRepairHeader, dao::dbOpenSnapshot, 0, {vb::Variant(ReportParam)});
  if (rs.Eof()) return;
  const auto field = [&rs](int i) { return textOf(rs(i).Value()); };
  InitCode128SetA();
  InitCode128SetB();
  InitCode128SetC();
  InitCode128Patterns();
  clsBC128 bars;
  const QString serial = field(0);
  for (const Copy& c : copies) {
    p(u"lbReport", c.number).setCaption(field(2));
    // A null or other value that is not a date prints as an empty caption; the time of day is
    // dropped.
    const vb::Variant date = rs(3).Value();
    p(u"lbReport", c.date).setCaption(date.isDateLike() ? date.toDate().dateOnly().toDisplayText() : QString());
    p(c.faultArray, c.fault).setCaption(field(4));
    p(u"lbData2", c.model).setCaption(field(5));
    p(u"lbData2", c.manuf).setCaption(field(6));
    p(u"lbData2", c.type).setCaption(field(7));
    print::Ctl owner = p(u"lbData2", c.owner);
    owner.setCaption(field(8));
    adjustSize(owner, 40, 8);
    if (c.address >= 0) {
      print::Ctl address = p(u"lbData2", c.address);
      address.setCaption(field(9));
      adjustSize(address, 40, 8);
    }
    p(u"lbData2", c.phone).setCaption(field(10));
    // No receiving worker: the line stays empty.
    p(u"lbReport", c.acceptedBy).setCaption(field(11));
    if (c.repairedBy >= 0) p(u"lbReport", c.repairedBy).setCaption(field(12));
    print::Ctl serialLabel = p(u"lbReport", c.serial);
    if (c.oldSerial >= 0) p(u"lbReport", c.oldSerial).setCaption(serial.size() >= 5 ? field(1) : QString());
    // A serial under five characters is not shown: "A123" clears the label and draws no bars, and
    // the line above has already cleared the old serial. "A1234" is printed.
    if (serial.size() < 5) {
      serialLabel.setCaption(u"");
      continue;
    }
    serialLabel.setCaption(serial);
    // A serial the bars cannot carry (a Cyrillic letter in it) is printed as its text alone.
    if (CharacterNotInCode128(serial)) continue;
    // The serial whole on its line, set smaller where it is long.
    reports::fitCaptionToWidth(serialLabel, 6);
    // A copy's width: its table's, from the serial's left.
    const double copyLeft = serialLabel.pageLeft().toTwips() - 15;
    // Both edges are measured from the serial's left, in twips. With the label at 1000, the half
    // sheet's copy runs from 985 to 8650 and the full talon's from 985 to 8620.
    const double copyRight = serialLabel.pageLeft().toTwips() + (half ? 7650 : 7620);
    if (half) {
      // Across the copy between the title and the serial.
      const print::Ctl title = p(u"lbReport", 9);
      printing::drawBarsWithin(bars, p, copyLeft, copyRight, std::lround((title.pageTop() + title.Height()).toTwips()),
                              serial);
    } else {
      // Beside the serial; a long one's label keeps only what its text needs.
      double beside = (serialLabel.pageLeft() + serialLabel.Width()).toTwips();
      // The bars get the room from the label's right edge to the copy's. If that is too narrow,
      // the label is cut to its text plus 3 points and the edge is taken again. The font was
      // fitted before this, so the text is measured at its final size.
      if (!printing::barsFitReadably(bars, serial, copyRight - beside)) {
        serialLabel.setWidth(print::textWidth(serial, serialLabel.style()) + print::Pt(3));
        beside = (serialLabel.pageLeft() + serialLabel.Width()).toTwips();
      }
      printing::drawBarsWithin(bars, p, beside, copyRight, std::lround(serialLabel.pageTop().toTwips()), serial);
    }
  }
}

// A further row of an array set at `top`, its height the designed one unless given.
print::Ctl rowOf(print::Page& p, const char16_t* array, int index, print::Pt top, const QString& text) {
  // Element 0 of an array is the designed one, so callers pass an index of 1 or more.
  print::Ctl c = p.Load(array, index);
  c.setTop(top);
  c.setCaption(text);
  c.setVisible(true);
  return c;
}

// A running position in a table whose first row is already designed. Callers start y 20 twips
// above the bottom of that row and leave index at 0, so the first add makes element 1, which is
// printed as row 2.
struct Rows {
  print::Page& p;
  print::Pt y;
  int index = 0;  // the last element used

  // A row of the works or parts: its number and texts, Y under it (20 twips overlap).
  void add(std::initializer_list<std::pair<const char16_t*, QString>> cells) {
    ++index;
    print::Pt top = y;
    print::Pt height;
    // The height kept is that of the last cell, so the cells of a row are expected to be equally
    // high.
    for (const auto& [array, text] : cells) height = rowOf(p, array, index, top, text).Height();
    // A row at 1000 twips, 300 high, puts the next one at 1280.
    y = top + height - print::Pt::fromTwips(20);
  }
};

// Prints up to five accessories of the repair; further ones are left out. Without any, the
// designed row stays as it is.
void accessories(print::Page& p) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT AppAccess.Name, AppRepaireAccs.QTY, AppRepaireAccs.Remark FROM AppRepaireAccs INNER JOIN "
                     "AppAccess ON AppRepaireAccs.Access = AppAccess.Id WHERE AppRepaireAccs.ID_main = ?"),
      dao::dbOpenSnapshot, 0, {vb::Variant(ReportParam)});
  const print::Pt overlap = print::Pt::fromTwips(13);
  print::Pt y;
  for (int i = 0; !rs.Eof() && i < 5; rs.MoveNext(), ++i) {
    const QString remark = textOf(rs(2).Value());
    const QString texts[] = {textOf(rs(0).Value()), textOf(rs(1).Value()), remark};
    const char16_t* arrays[] = {u"lbAccess1", u"lbAccess2", u"lbAccess3"};
    print::Pt bottom;
    for (int c = 0; c < 3; ++c) {
      // The designed cells serve the first accessory. y has no meaning until that row is done, and
      // it is read only from the second row on.
      print::Ctl cell = i == 0 ? p(arrays[c], 0) : rowOf(p, arrays[c], i, y, texts[c]);
      cell.setCaption(texts[c]);
      if (i > 0) cell.setHeight(print::Pt::fromTwips(360));
      // A remark over 45 characters makes all three cells of its row half as high again, so that
      // the row stays even: a further row grows from 360 to 540 twips.
      if (remark.size() > 45) cell.setHeight(print::Pt::fromDouble(cell.Height().toDouble() * 1.5));
      bottom = cell.Top() + cell.Height();
    }
    // Rows overlap by 13 twips: one at 1000, 360 high, is followed by one at 1347.
    y = bottom - overlap;
  }
}

// Draws the empty tables of a blank form: four accessory rows, works numbered to 5 and parts
// numbered to 6, counting the designed first rows. The parts start from their designed place here,
// whereas worksAndParts moves them under the works.
void blankRepairRows(print::Page& p) {
  const print::Pt accessOverlap = print::Pt::fromTwips(13);
  const print::Ctl access = p(u"lbAccess1", 0);
  print::Pt y = access.Top() + access.Height() - accessOverlap;
  for (int i = 1; i <= 3; ++i) {
    for (const char16_t* a : {u"lbAccess1", u"lbAccess2", u"lbAccess3"}) rowOf(p, a, i, y, QString());
    y += access.Height() - accessOverlap;
  }
  const print::Ctl work = p(u"lbWork1", 0);
  Rows works{p, work.Top() + work.Height() - print::Pt::fromTwips(20)};
  // n is the printed number, one more than the element's index: row 2 is element 1.
  for (int n = 2; n <= 5; ++n) works.add({{u"lbWork1", QString::number(n)}, {u"lbWork2", QString()}});
  const print::Ctl goods = p(u"lbGoods1", 0);
  Rows parts{p, goods.Top() + goods.Height() - print::Pt::fromTwips(20)};
  for (int n = 2; n <= 6; ++n)
    parts.add({{u"lbGoods1", QString::number(n)}, {u"lbGoods2", QString()}, {u"lbGoods3", QString()}});
}

// Works and parts lie in one table and are told apart by the category of their goods group. The
// parameters go in the order repair, category. No order is asked for, so the rows come as the
// database gives them.
const QString kRepairGoods = QStringLiteral(
    "SELECT AppRepaireTovars.Id, Tovars.Name, AppRepaireTovars.QTY FROM (TovarsGroupe INNER JOIN Tovars ON "
    "TovarsGroupe.Id = Tovars.Id_main) INNER JOIN AppRepaireTovars ON Tovars.Id = AppRepaireTovars.Tovar WHERE "
    "AppRepaireTovars.Id_repair = ? AND TovarsGroupe.Category = ?");

// Fills the works first, as their number decides where the parts begin. Works are padded with
// empty rows up to six: two works leave index at 1 and get rows 3 to 6, while eight works get no
// padding.
void worksAndParts(print::Page& p) {
  const print::Ctl work = p(u"lbWork1", 0);
  Rows works{p, work.Top() + work.Height() - print::Pt::fromTwips(20)};
  dao::Recordset rs = MainDb.OpenRecordset(kRepairGoods, dao::dbOpenSnapshot, 0,
                                           {vb::Variant(ReportParam), vb::Variant(QStringLiteral("Работа"))});
  int filled = 0;
  // The first work goes into the designed row, whose number is left as designed; each later one
  // adds a row, numbered index + 2 because add raises the index afterwards.
  for (; !rs.Eof(); rs.MoveNext(), ++filled) {
    const QString name = textOf(rs(1).Value());
    if (filled == 0)
      p(u"lbWork2", 0).setCaption(name);
    else
      works.add({{u"lbWork1", QString::number(works.index + 2)}, {u"lbWork2", name}});
  }
  rs.Close();
  while (works.index + 1 < 6) works.add({{u"lbWork1", QString::number(works.index + 2)}, {u"lbWork2", QString()}});

  // The parts under the works.
  print::Ctl heading = p(u"lbData3", 7);
  // The heading and then the designed parts row are moved before the parts' start is taken from
  // that row. Taken earlier, it would put further parts at the old place.
  heading.setTop(works.y);
  const print::Pt y = heading.Top() + heading.Height();
  for (const char16_t* a : {u"lbGoods1", u"lbGoods2", u"lbGoods3"}) p(a, 0).setTop(y);
  const print::Ctl goods = p(u"lbGoods1", 0);
  Rows parts{p, goods.Top() + goods.Height() - print::Pt::fromTwips(20)};
  dao::Recordset gs = MainDb.OpenRecordset(kRepairGoods, dao::dbOpenSnapshot, 0,
                                           {vb::Variant(ReportParam), vb::Variant(QStringLiteral("Товар"))});
  // The copy holds twelve rows of works and parts together.
  int rows = std::max(filled, 1);
  bool first = true;
  for (; !gs.Eof(); gs.MoveNext()) {
    const QString name = textOf(gs(1).Value());
    const QString qty = textOf(gs(2).Value());
    // The first part takes the designed row, so only its name and quantity are set.
    if (first) {
      first = false;
      p(u"lbGoods2", 0).setCaption(name);
      p(u"lbGoods3", 0).setCaption(qty);
      continue;
    }
    if (++rows > 12) return;
    parts.add({{u"lbGoods1", QString::number(parts.index + 2)}, {u"lbGoods2", name}, {u"lbGoods3", qty}});
  }
  // Empty rows bring the parts up to six: a single part leaves index at 0 and gets rows 2 to 6.
  while (parts.index + 1 < 6)
    parts.add({{u"lbGoods1", QString::number(parts.index + 2)}, {u"lbGoods2", QString()}, {u"lbGoods3", QString()}});
}

void talonLoad(print::Page& page, std::int16_t code, bool half) {
  FormLanguage(page);
  // The text stored for the report as part 2 comes before the built-in warning.
  page(u"lbRem", 0).setCaption(ReportPartText(code, 2).value_or(storageWarning(half)));
  const QString file = LogoFileName();
  if (!QFileInfo::exists(file)) return;
  const QImage logo(file);
  // A file that is there but cannot be read as an image leaves the template's picture alone, as a
  // missing file does.
  if (logo.isNull()) return;
  // The half sheet lists imLogo(0) alone, so the second element is looked for before it is used.
  for (int i = 0; i <= 1; ++i)
    if (page.exists(u"imLogo", i)) page(u"imLogo", i).setPicture(logo);
}

}  // namespace

// An error of the database or a control in the centre or header is shown under its own name and
// does not stop the tables below. An error in the tables goes to the container's box instead.
// Nothing is made for Excel.
void PrintTalon(print::ReportLayout& L, bool blExcel) {
  if (blExcel) return;
  printing::withContainerBox("PrintTalon", [&] {
    print::Page& p = *L.frmPage;
    try {
      repairCentre(p, 0, false);
      repairCentre(p, 1, false);
      if (ReportParam >= 1) repairHeader(p, kTalonCopies, false);
    } catch (const vb::Error& e) {
      printing::showContainerError(e, QStringLiteral(" PrintTalonHeader"));
    }
    // With no repair chosen, the centre is already filled and the tables get empty rows to be
    // written in by hand.
    if (ReportParam < 1) {
      blankRepairRows(p);
      return;
    }
    accessories(p);
    worksAndParts(p);
  });
}

// The half sheet has no tables, so without a repair it carries the centre's details and the
// standing text alone.
void PrintTalonSA5(print::ReportLayout& L, bool blExcel) {
  if (blExcel) return;
  try {
    print::Page& p = *L.frmPage;
    repairCentre(p, 0, true);
    if (ReportParam >= 1) repairHeader(p, std::span<const Copy>(&kHalfSheet, 1), true);
  } catch (const vb::Error& e) {
    printing::showContainerError(e, QStringLiteral(" PrintTalonHeaderSA5"));
  }
}

// The numbers 17 and 50 are those the two reports are registered under below; they pick the stored
// text.
void rptTalonLoad(print::Page& page) { talonLoad(page, 17, false); }
void rptTalonSA5Load(print::Page& page) { talonLoad(page, 50, true); }

std::vector<printing::ReportDefinition> reports::repairTalonReports() {
  using namespace reports::form;
  using printing::arrayControls;
  // The controls both forms share. Each template's list adds its own, naming just the designed
  // elements: table rows loaded during printing, such as lbWork1(1), are not in it.
  const QStringList repair = arrayControls("lbReport", {1, 3, 0, 29, 9}) +
                             QStringList{"lbRem(0)", "imLogo(0)", "lbOrgan(0)", "lbAdress(0)", "shBC(0)"} +
                             arrayControls("lbData2", {0, 1, 2, 4, 5});
  // The apparatus repair talon: two copies on a landscape sheet.
  printing::ReportDefinition talon =
      printing::defineReport(17, "Талон на ремонт аппарата", "rptTalon", "PrintTalon", NoTable, 0, TimeOnly, Landscape, "");
  talon.builder = {&PrintTalon, {}, {}};
  talon.templates = {
      {"rptTalon",
       repair + QStringList{"txPhones(0)", "txPhones(1)", "lbOrgan(1)", "lbAdress(1)", "imLogo(1)"} +
           arrayControls("lbReport", {32, 33, 18, 14, 27, 30, 16}) +
           arrayControls("lbData2", {3, 10, 11, 12, 13, 14, 15}) + arrayControls("lbData3", {1, 4, 7}) +
           QStringList{"lbAccess1(0)", "lbAccess2(0)", "lbAccess3(0)", "lbWork1(0)", "lbWork2(0)", "lbGoods1(0)",
                       "lbGoods2(0)", "lbGoods3(0)"},
       &rptTalonLoad}};
  // The talon on the left or right half of an A5 sheet, by setting 99.
  printing::ReportDefinition half = printing::defineReport(50, "Талон на ремонт аппарата (A5)", "rptTalonSA5L",
                                                           "PrintTalonSA5", NoTable, 0, Both, Landscape, "");
  half.builder = {&PrintTalonSA5, {}, {}};
  // The side is settled by the choice of template. Both have the same controls and load routine,
  // so PrintTalonSA5 need not know which half it fills.
  half.row.templateVariant = [](const printing::ReportRequest& r) {
    return printing::rightHalf(r.apparatusLeftOrRight) ? QStringLiteral("rptTalonSA5R") : QStringLiteral("rptTalonSA5L");
  };
  const QStringList halfControls = repair + QStringList{"lbPhone(0)", "lbData2(3)"};
  half.templates = {{"rptTalonSA5L", halfControls, &rptTalonSA5Load}, {"rptTalonSA5R", halfControls, &rptTalonSA5Load}};
  return {talon, half};
}
