/*
 * Holds the table of the five sections and the rules for showing them. The table is built on the
 * first call of Sections(), and both lookups return pointers into it. SectionFilters is the only
 * part with changing state; the other functions work from their arguments alone.
 */
#include "main_window/Sections.h"

#include <cmath>

#include "Variant.h"

// A row's position must be its group less one, because SectionOfGroup indexes by it. The module
// number is separate: group 4 has module 6.
const std::array<SectionInfo, 5>& Sections() {
  static const std::array<SectionInfo, 5> sections = {{
      {1, u"Картриджи", 1, 0, 3, 52, Allowed::Everyone, CartridgeItems()},
      {2, u"Комплектовка", 2, 1, 4, 56, Allowed::NotRestricted, ComponentItems()},
      {3, u"Сервис центр", 3, 2, 16, 57, Allowed::Everyone, ServiceItems()},
      {4, u"Сбыт", 6, 3, 19, 0, Allowed::Everyone, SalesItems()},
      {5, u"Задания", 7, 4, 16, 0, Allowed::Everyone, TaskItems()},
  }};
  return sections;
}

const SectionInfo* SectionOfGroup(int group) {
  return group >= 1 && group <= 5 ? &Sections()[group - 1] : nullptr;
}

const SectionInfo* SectionOfModule(int activeModule) {
  for (const SectionInfo& s : Sections())
    if (s.activeModule == activeModule) return &s;
  return nullptr;
}

std::vector<int> SectionGroupsFor(int userStatus, const QString& sharedSetting24) {
  // Tested first, so the shared setting cannot widen what status 4 gets.
  if (userStatus == 4) return {1};
  if (vb::val(sharedSetting24) == 0 || userStatus == 2) return {1, 3, 4, 5};
  return {1, 2, 3, 4, 5};
}

// With the components hidden, place 2 is «Сервис центр» and becomes 3. With all five shown that
// caption stands at place 3, no test matches, and 3 is returned as it is. The captions must match
// those in Sections().
int OwnGroupNumber(int menuNumber, const QString& openGroupCaption) {
  int n = menuNumber;
  if (n == 2 && openGroupCaption == u"Сервис центр") n = 3;
  if (n == 3 && openGroupCaption == u"Сбыт") n = 4;
  if (n == 4 && openGroupCaption == u"Задания") n = 5;
  return n;
}

const QStringList& AdministratorMenus() {
  static const QStringList names = {
      QStringLiteral("mnuPeriods"),   QStringLiteral("mnuArhiv"),
      QStringLiteral("mnuArhivPath"), QStringLiteral("mnuClear"),
      QStringLiteral("mnuWebServer"), QStringLiteral("mnuClientsList"),
      QStringLiteral("mnuUtilitesCompactRepareDatabase"), QStringLiteral("mnuSpec"),
      QStringLiteral("mnuPayRecalc"), QStringLiteral("mnuBase"),
      QStringLiteral("mnuSetupOrg"),  QStringLiteral("mnuCartDebitDetal")};
  return names;
}

const QStringList& EveryoneMenus() {
  static const QStringList names = {QStringLiteral("mnuContact"), QStringLiteral("mnuClient1C"),
                                    QStringLiteral("mnuLoadKarvo20"), QStringLiteral("mnuClientCorrect")};
  return names;
}

const QStringList& RestrictedHiddenMenus() {
  static const QStringList names = {QStringLiteral("mnuSetup"), QStringLiteral("mnuUtilites")};
  return names;
}

void SectionFilters::reset(vb::Date today) {
  JournalFilterState fresh;
  fresh.DateBegin = today;
  fresh.DateEnd = today;
  cartridge_ = fresh;
  component_ = fresh;
}

std::optional<JournalFilterState> SectionFilters::enter(int group, const JournalFilterState& shown) {
  if (group != 1 && group != 2) return std::nullopt;
  JournalFilterState& leaving = group == 1 ? component_ : cartridge_;
  // Saved before the record is overwritten: if it held 2 and -1 is shown, 2 is put back while the
  // dates, worker and search text are the new ones.
  const std::int16_t keptOption = leaving.PeriodOption;
  leaving = shown;
  if (shown.PeriodOption < 0) leaving.PeriodOption = keptOption;
  return group == 1 ? cartridge_ : component_;
}

QString CaptionWithWorkMode(const QString& caption, int workRegime) {
  QString c = caption;
  const int at = c.indexOf(QStringLiteral("РЕЖИМ:"));
  // The suffix starts with three spaces, cut along with it: in "База   РЕЖИМ: ПРИЕМ" the marker is
  // at 7, leaving the first 4 characters. The max guards a marker nearer the start.
  if (at >= 0) c = c.left(std::max(0, at - 3));
  switch (workRegime) {
    case 1: return c + QStringLiteral("   РЕЖИМ: РАБОТА");
    case 2: return c + QStringLiteral("   РЕЖИМ: ПРИЕМ");
    case 3: return c + QStringLiteral("   РЕЖИМ: УПРАВЛЕНИЕ ШТРИХ - КОДАМИ");
    default: return c;
  }
}

QString IconSelectPay(double paid, double sum, double tolerance) {
  if (sum == 0) return QStringLiteral("R");
  // For sum 100 and tolerance 0.01, 99.995 paid gives G, while 50 and 150 both give Y.
  if (std::fabs(paid - sum) <= tolerance) return QStringLiteral("G");
  if (paid != 0) return QStringLiteral("Y");
  return QStringLiteral("R");
}

QString IconSelectShip(double shipped, double sum, double tolerance) {
  if (sum == 0) return QStringLiteral("R");
  if (std::fabs(sum - shipped) <= tolerance) return QStringLiteral("G");
  // Unlike the payment letter, a shipped amount within the tolerance of zero counts as nothing:
  // 0.005 of 100 at tolerance 0.01 gives R here, Y there.
  if (std::fabs(shipped) <= tolerance) return QStringLiteral("R");
  return QStringLiteral("Y");
}
