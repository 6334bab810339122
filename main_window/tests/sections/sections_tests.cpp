// The rules of the main window that need no window: who is offered which sections, the
// group numbers of the section menu, the work-mode caption and the traffic lights.
#include <gtest/gtest.h>

#include "main_window/Sections.h"
#include "testutils.h"

// Group 2 depends on both arguments: status 1 loses it when setting 24 reads as 0, and status 2
// does not get it even with the setting on. Status 4 is left with group 1 alone.
TEST(Sections, GroupsOfferedByStatusAndTheComponentsSetting) {
  struct Case {
    int status;
    const char* setting24;
    std::vector<int> groups;
  } cases[] = {
      {1, "1", {1, 2, 3, 4, 5}},  {1, "0", {1, 3, 4, 5}},  {1, "abc", {1, 3, 4, 5}},  // not a number reads as 0
      {1, "2", {1, 2, 3, 4, 5}},  {2, "1", {1, 3, 4, 5}},  {2, "0", {1, 3, 4, 5}},
      {4, "1", {1}},              {4, "0", {1}},           {3, "1", {1, 2, 3, 4, 5}},
  };
  // The inputs are added to the failure text, as the table rows have no names.
  for (const Case& c : cases)
    EXPECT_EQ(SectionGroupsFor(c.status, QString::fromLatin1(c.setting24)), c.groups)
        << "status " << c.status << ", setting 24 " << c.setting24;
}

// When a group is hidden, the ones after it move up, so the place alone is ambiguous: place 2 is
// group 2 in a full menu but group 3 when the second is missing. The caption decides.
TEST(Sections, AnItemsPlaceAmongTheShownGroupsTurnsBackIntoItsGroup) {
  struct Case {
    int place;
    const char16_t* openCaption;
    int group;
  } cases[] = {
      {1, u"Картриджи", 1},    {2, u"Комплектовка", 2}, {3, u"Сервис центр", 3}, {4, u"Сбыт", 4},
      {5, u"Задания", 5},      {2, u"Сервис центр", 3}, {3, u"Сбыт", 4},          {4, u"Задания", 5},
  };
  for (const Case& c : cases) EXPECT_EQ(OwnGroupNumber(c.place, QString::fromUtf16(c.openCaption)), c.group);
}

// Each call gets the result of the one before, so a suffix that was not removed would show up.
// Mode 0 removes it and adds none.
TEST(Sections, TheWorkModeSuffixIsReplacedNeverDoubled) {
  QString caption = QStringLiteral("Karvo 3.1.39");
  caption = CaptionWithWorkMode(caption, 1);
  EXPECT_EQ(caption, QStringLiteral("Karvo 3.1.39   РЕЖИМ: РАБОТА"));
  caption = CaptionWithWorkMode(caption, 3);
  EXPECT_EQ(caption, QStringLiteral("Karvo 3.1.39   РЕЖИМ: УПРАВЛЕНИЕ ШТРИХ - КОДАМИ"));
  caption = CaptionWithWorkMode(caption, 2);
  EXPECT_EQ(caption, QStringLiteral("Karvo 3.1.39   РЕЖИМ: ПРИЕМ"));
  EXPECT_EQ(CaptionWithWorkMode(caption, 0), QStringLiteral("Karvo 3.1.39"));
}

// The first letter is payment and the second shipment, compared with a tolerance of 0.05: 99.96 of
// 100 counts as paid in full. A sum of 0 is red whatever was paid or shipped.
TEST(Sections, TrafficLightsOfPaymentAndShipment) {
  struct Case {
    double sum, paid, shipped;
    const char* lights;
  } cases[] = {
      {0, 0, 0, "RR"},         {0, 100, 100, "RR"},  {100, 99.96, 0, "GR"}, {100, 50, 50, "YY"},
      {100, 0, 100, "RG"},     {100, 0.01, 0.01, "YR"},  // a small payment is yellow, a tiny shipment red
      {100, 100.05, 99.95, "GG"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IconSelectPay(c.paid, c.sum, 0.05) + IconSelectShip(c.shipped, c.sum, 0.05), QString::fromLatin1(c.lights))
        << c.sum << " " << c.paid << " " << c.shipped;
}
