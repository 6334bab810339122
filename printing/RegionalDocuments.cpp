/*
 * Ties the regional documents to the print layer in two ways. One function registers each builder
 * under its name with a function that prints and one that refills; the other lists, for each
 * builder and template, the controls that must be found on the template. The builder names are
 * plain strings written out in both, so renaming one means changing it in both places.
 */
#include "printing/RegionalDocuments.h"

#include "printing/AccountBel.h"
#include "printing/AccountUkr.h"
#include "printing/ActBel.h"
#include "printing/ActWithRequisites.h"
#include "printing/CashMemo.h"
#include "printing/ReportBuilders.h"

void RegisterRegionalDocuments() {
  printing::registerBuilder(QStringLiteral("PrintAccountBel"), {&PrintAccountBel, &RefillAccountBel, {}});
  printing::registerBuilder(QStringLiteral("PrintAccountBel1C"), {&PrintAccountBel1C, &RefillAccountBel1C, {}});
  printing::registerBuilder(QStringLiteral("PrintAccountUkr"), {&PrintAccountUkr, &RefillAccountUkr, {}});
  printing::registerBuilder(QStringLiteral("PrintCashMemo"), {&PrintCashMemo, &RefillCashMemo, {}});
  printing::registerBuilder(QStringLiteral("PrintActBel"), {&PrintActBel, &RefillActBel, {}});
  printing::registerBuilder(QStringLiteral("PrintActR"), {&PrintActR, &RefillActR, {}});
  // Shares RefillActR with PrintActR, so a change to that function reaches both builders.
  printing::registerBuilder(QStringLiteral("PrintActRService"), {&PrintActRService, &RefillActR, {}});
}

std::vector<printing::TemplateUse> regionalTemplateUses() {
  const QStringList nineColumns{"lbData1(0)", "lbData2(0)", "lbData3(0)", "lbData4(0)", "lbData5(0)",
                                "lbData6(0)", "lbData7(0)", "lbData8(0)", "lbData9(0)"};
  // Here "lbHeader" is a control of its own, unlike the array elements "lbHeader(0)" and on that
  // the PrintActR and PrintCashMemo rows name.
  const QStringList parties{"lDat(0)", "lDat(1)", "lDat(2)", "lDat(3)", "lDat(4)", "lDat(5)", "lDat(6)",
                            "lDat(7)", "lDat(8)", "lRep(1)",  "shBC(0)", "frHeader", "frHeaderT", "lbHeader"};
  // The first six columns, "lbData1(0)" to "lbData6(0)"; the rows below cut seven or four the same
  // way.
  const QStringList sixColumns = nineColumns.mid(0, 6);
  QStringList ukrainian{"frHeader", "fmHeader", "frSign", "shBC(0)", "lRep(14)", "lDat(11)", "lDat(12)",
                        "lDat(18)"};
  // Adds "lDat(0)" to "lDat(9)" to the 11, 12 and 18 above; "lDat(10)" stays out, as only the
  // rptAccountU row names it.
  for (int i = 0; i <= 9; ++i) ukrainian << QStringLiteral("lDat(%1)").arg(i);
  QStringList actR{"fmHeader", "frSign", "shBC(0)"};
  for (int i = 0; i <= 8; ++i) actR << QStringLiteral("lbHeader(%1)").arg(i);
  // A row stands for one builder and one template, so PrintAccountUkr has three: the rptAccountU
  // one asks for two controls more than the other two. A control added to a shared list such as
  // `ukrainian` or `actR` is expected on every template whose row uses that list; one that a
  // single template has belongs in its own row.
  return {
      {QStringLiteral("PrintAccountBel"), QStringLiteral("rptAccountB"), parties + nineColumns},
      {QStringLiteral("PrintAccountBel1C"), QStringLiteral("rptAccountB1C"), parties + nineColumns},
      {QStringLiteral("PrintAccountUkr"), QStringLiteral("rptAccountU"), ukrainian + sixColumns + QStringList{"lDat(10)", "lRep(16)"}},
      {QStringLiteral("PrintAccountUkr"), QStringLiteral("rptAccountUA5"), ukrainian + sixColumns},
      {QStringLiteral("PrintAccountUkr"), QStringLiteral("rptAccountUA5R"), ukrainian + sixColumns},
      {QStringLiteral("PrintActBel"), QStringLiteral("rptActB"),
       nineColumns + QStringList{"frAct", "fmHeader", "frSign", "lbMessage", "shBC(0)", "lDat(0)", "lDat(7)",
                                 "lDat(9)", "lRep(1)", "lRep(5)", "lRep(8)", "lRep(14)"}},
      {QStringLiteral("PrintActR"), QStringLiteral("rptActR"),
       nineColumns.mid(0, 7) + actR},
      {QStringLiteral("PrintActRService"), QStringLiteral("rptActRService"),
       nineColumns.mid(0, 4) + actR +
           QStringList{"frData(0)", "lbNum(0)", "lbWork(0)", "lbModel(0)", "lbSN(0)", "lbBarCode(0)", "lbPrice(0)",
                       "lbSum(0)", "lbQty(0)", "lbUnit(0)", "lbDataF1(0)", "lbDataF6(0)"}},
      {QStringLiteral("PrintCashMemo"), QStringLiteral("rptCashMemo"),
       nineColumns.mid(0, 7) + QStringList{"lbHeader(0)", "lbHeader(1)", "lbHeader(2)", "lbHeader(4)", "lbHeader(6)",
                                           "lbHeader(9)", "lbHeader(11)", "lbHeader(13)", "lbHeader(14)",
                                           "lbHeader(16)", "lbHeader(18)", "lbHeader(20)", "lbHeader(21)",
                                           "lbHeader(22)", "lnHeader", "fmHeader", "frSign", "lRep(0)", "shBC(0)"}},
  };
}
