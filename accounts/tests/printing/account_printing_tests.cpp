// The printed form of an account and of its documents by country, layout settings,
// document type, paper size and the Ukrainian tax-invoice choice; the cases that name no
// form ask for nothing.
#include <gtest/gtest.h>

#include "accounts/AccountPrinting.h"

namespace {

using accounts::accountprint::Output;

struct Expect {
  Output output;
  int code;
  int param;
};

TEST(AccountPrinting, TheAccountsForm) {
  struct Case {
    int country;
    const char* layout;
    bool client, contract, a5;
    Expect expect;
  } cases[] = {
      {1, "1", true, false, false, {Output::Report, 24, 0}},
      {1, "2", true, false, false, {Output::Report, 52, 0}},
      {1, "3", true, false, false, {Output::ExcelInvoice, 0, 0}},
      {1, "7", true, false, false, {Output::Nothing, 0, 0}},
      {2, "1", true, false, false, {Output::Report, 29, 0}},
      {2, "1", true, true, false, {Output::Report, 38, 0}},
      {2, "1", false, false, false, {Output::Nothing, 0, 0}},
      {3, "1", true, false, false, {Output::Report, 39, 0}},
      {3, "1", true, false, true, {Output::Report, 39, 1}},
  };
  for (const Case& c : cases) {
    const auto r = accounts::accountprint::forAccount(c.country, QString::fromLatin1(c.layout), c.client, c.contract, c.a5);
    SCOPED_TRACE(testing::Message() << c.country << " " << c.layout << " " << c.client << c.contract << c.a5);
    EXPECT_EQ(r.output, c.expect.output);
    EXPECT_EQ(r.code, c.expect.code);
    EXPECT_EQ(r.param, c.expect.param);
  }
}

TEST(AccountPrinting, ADocumentsForm) {
  struct Case {
    int country;
    const char* layout;
    int type;
    double vat;
    int choice;
    Expect expect;
  } cases[] = {
      {1, "0", 6, 0, 0, {Output::Report, 25, 6}},
      {1, "1", 6, 0, 0, {Output::Report, 48, 6}},
      {1, "1", 7, 0, 0, {Output::Report, 37, 7}},
      {1, "1", 17, 0, 0, {Output::Report, 49, 17}},
      {1, "2", 6, 0, 0, {Output::ExcelAct, 0, 0}},
      {1, "2", 7, 0, 0, {Output::Report, 37, 7}},
      {1, "2", 5, 0, 0, {Output::Nothing, 0, 0}},
      {1, "9", 6, 0, 0, {Output::Report, 25, 6}},
      {2, "1", 6, 0, 0, {Output::Report, 30, 6}},
      {2, "1", 7, 0, 0, {Output::Report, 37, 7}},
      {3, "0", 6, 0, 0, {Output::Report, 25, 6}},
      {3, "0", 6, 20, 0, {Output::AskTaxMenu, 0, 0}},
      {3, "0", 6, 20, 1, {Output::Report, 25, 6}},
      {3, "0", 6, 20, 2, {Output::ExcelTaxInvoice, 0, 0}},
  };
  for (const Case& c : cases) {
    const auto r = accounts::accountprint::forDocument(c.country, QString::fromLatin1(c.layout), c.type, c.vat, c.choice, 31);
    SCOPED_TRACE(testing::Message() << c.country << " " << c.layout << " " << c.type << " " << c.vat << " " << c.choice);
    EXPECT_EQ(r.output, c.expect.output);
    EXPECT_EQ(r.code, c.expect.code);
    EXPECT_EQ(r.param, c.expect.param);
    EXPECT_EQ(r.param2, r.output == Output::Report ? 31 : 0);
  }
}

}  // namespace
