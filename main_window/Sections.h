#pragma once
// The five sections of the main window and the rules of who sees what: the section
// groups offered by status, the top menus reserved for administrators, the turning of a
// group's place among those shown back into its own number, and the filters that the
// cartridge and components sections keep for each other.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "VbDate.h"
#include "main_window/SectionItems.h"

struct SectionInfo {
  int group;                  // its group of the section menu, 1 to 5
  const char16_t* caption;    // the group's caption
  std::int16_t activeModule;  // ActiveModule while it is open
  int grid;                   // its journal grid, fgrWork(grid)
  int helpTopic;
  std::int16_t widthSetting;  // the column-width setting on entry; 0 = left to the loader
  Allowed itemsAllowed;       // who may use any of its items; the others get nothing
  std::vector<SectionItem> items;  // the items of its group, numbered from 1
};

// The sections in the order of their groups.
const std::array<SectionInfo, 5>& Sections();
// The section of a group's own number (1 to 5); nullptr for another number.
const SectionInfo* SectionOfGroup(int group);
// The section whose ActiveModule is this; nullptr for 0, 5 (a transfer's receipt) and others.
const SectionInfo* SectionOfModule(int activeModule);

// The groups a worker is offered: status 4 only the cartridges; status 2, or shared
// setting 24 reading as the number 0, everything but the components; the others all.
std::vector<int> SectionGroupsFor(int userStatus, const QString& sharedSetting24);

// The section menu reports an item's group by its place among the groups shown; the
// open group's caption tells which group that is when the components are hidden.
int OwnGroupNumber(int menuNumber, const QString& openGroupCaption);

// The top menu items that only an administrator is shown (the others see none of them).
const QStringList& AdministratorMenus();
// The items that every status is shown at every login.
const QStringList& EveryoneMenus();
// The top menus hidden from a restricted worker (status 4).
const QStringList& RestrictedHiddenMenus();

// The filters that the cartridge and components sections keep while the other is open.
struct JournalFilterState {
  std::int16_t PeriodOption = 0;  // the selected period preset (opSelect index)
  std::int32_t WorkerCode = 0;
  QString WorkerText;
  vb::Date DateBegin;
  vb::Date DateEnd;
  QString SeekText;
};

// The two records and the swap made on entering section 1 or 2. The filters shown when
// leaving are stored into the other section's record (whichever section was open before),
// and the entered section's record is what is to be shown.
class SectionFilters {
 public:
  // Both records as at load: option 0, no worker, today, no search text.
  void reset(vb::Date today);
  // Entering a section: for 1 and 2 the filters now shown (period option -1 when no
  // preset is selected: the record keeps its own) go into the other record and the
  // entered section's record is returned to be applied; other sections change nothing.
  std::optional<JournalFilterState> enter(int group, const JournalFilterState& shown);

  const JournalFilterState& cartridge() const { return cartridge_; }
  const JournalFilterState& component() const { return component_; }

 private:
  JournalFilterState cartridge_;
  JournalFilterState component_;
};

// The caption of the main window with the work mode's suffix: an earlier suffix is cut
// off first, so changing the mode never doubles it.
QString CaptionWithWorkMode(const QString& caption, int workRegime);

// The traffic-light letters of the sales journal: paid or shipped against the sum.
QString IconSelectPay(double paid, double sum, double tolerance);
QString IconSelectShip(double shipped, double sum, double tolerance);
