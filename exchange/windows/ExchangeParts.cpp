#include "exchange/windows/ExchangeParts.h"

#include "Form.h"
#include "exchange/ArchiveCopies.h"
#include "exchange/CurrencyChange.h"
#include "exchange/DataRepair.h"
#include "exchange/DatabaseClearing.h"
#include "exchange/Import1C.h"
#include "exchange/Karvo20Import.h"
#include "exchange/Mail.h"
#include "exchange/SiteClearing.h"
#include "exchange/VersionCheck.h"
#include "exchange/WebExchange.h"
#include "exchange/WebServer.h"
#include "exchange/windows/frmKarvo20.h"
#include "foundation/ProcedureJob.h"
#include "foundation/Registry.h"

void RegisterExchangeParts() {
  // The clients from 1C's catalogue file, and the clearing of the site's database (its
  // menu asks first: the argument).
  Jobs::registerJob(QStringLiteral("Comutator"), procedureJob(&Comutator));
  // The organisation's options ask for the 1C folder, and set the web server again when
  // its own server's settings change.
  Jobs::registerJob(QStringLiteral("PathTo1C"), [](const JobArgs&) { return vb::Variant(PathTo1C()); });
  Jobs::registerJob(QStringLiteral("WWWSetServer"), procedureJob(&WWWSetServer));
  Jobs::registerJob(QStringLiteral("WWWClearSite"), [](const JobArgs& a) {
    WWWClearSite(a.empty() || a.at(0).toBool());
    return vb::Variant();
  });

  // The web exchange: the main window's menu (asking first) and its timer (silent) run it
  // by name, the one argument being the silent flag.
  Jobs::registerJob(QStringLiteral("SynhroWithInetServer"), [](const JobArgs& args) {
    SynhroWithInetServer(!args.empty() && args[0].toBool());
    return vb::Variant();
  });

  // Data repairs the menus offer again after the upgrade has run them once.
  Jobs::registerJob(QStringLiteral("FillCardTableClients"), procedureJob(&FillCardTableClients));
  Jobs::registerJob(QStringLiteral("SetWorkDate"), procedureJob(&SetWorkDate));
  // Archive copies, the clearing of the database, the repairs the menus start and the
  // change of the currency.
  // The timer's copy takes no argument and is silent while a posting is open; one the
  // worker asked for (true) tells why it was not made.
  Jobs::registerJob(QStringLiteral("ArhiveCreate"), [](const JobArgs& a) {
    return vb::Variant(!a.empty() && a.at(0).toBool() ? ArhiveCreateAsked(QString()) : ArhiveCreate());
  });
  Jobs::registerJob(QStringLiteral("PathToReservCopy"), [](const JobArgs&) { return vb::Variant(PathToReservCopy()); });
  Jobs::registerJob(QStringLiteral("ClearDatabase"), [](const JobArgs& a) {
    return vb::Variant(ClearDatabase(static_cast<std::int16_t>(a.at(0).toInt()), a.at(1).toBool()));
  });
  Jobs::registerJob(QStringLiteral("TestOutSpis"), procedureJob(&TestOutSpis));
  Jobs::registerJob(QStringLiteral("RecalcNextWorkDates"), [](const JobArgs& a) {
    RecalcNextWorkDates(a.at(0).toBool(), a.at(1).toLong());
    return vb::Variant();
  });
  Jobs::registerJob(QStringLiteral("ValutaChange"), procedureJob(&ValutaChange));

  // The e-mail notice of a repair's new state (the apparatus card journals it once sent)
  // and the check for a newer program version (the main window's menu, whose True asks
  // to be told when the check cannot be done, and its timer, silent).
  Jobs::registerJob(QStringLiteral("SendMailFromAppCart"), &SendMailFromAppCartJob);
  Jobs::registerJob(QStringLiteral("WWWVersion"),
                    [](const JobArgs& a) { return vb::Variant(WWWVersion(!a.empty() && a[0].toBool())); });
  // The import from the previous version (the menu "Загрузить данные Karvo 2.0") and the
  // window that maps its cartridge models onto ours.
  Jobs::registerJob(QStringLiteral("LoadKarvo20"), procedureJob(&LoadKarvo20));
  vb::Forms::registerForm<frmKarvo20>();
}
