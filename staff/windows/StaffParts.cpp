#include "staff/windows/StaffParts.h"

#include <memory>

#include "Form.h"
#include "foundation/Registry.h"
#include "foundation/report_sources/SourceFinder.h"
#include "foundation/ui/WorksChartHost.h"
#include "staff/clsTask.h"
#include "staff/windows/RatingReportSource.h"
#include "staff/windows/TaskRouteReportSource.h"
#include "staff/windows/WageReportSource.h"
#include "staff/windows/clsDGR.h"
#include "staff/windows/frmPeriods.h"
#include "staff/windows/frmPrognoz.h"
#include "staff/windows/frmRating.h"
#include "staff/windows/frmSetupTask.h"
#include "staff/windows/frmTask.h"
#include "staff/windows/frmTaskBorgs.h"
#include "staff/windows/frmWage.h"
#include "staff/windows/frmWorkers.h"

void RegisterStaffParts() {
  vb::Forms::registerForm<frmTaskBorgs>();
  Jobs::registerJob(QStringLiteral("IsExistTaskDebt"),
                    [](const JobArgs&) { return vb::Variant(clsTask().IsExistTaskDebt()); });
  // The works chart the card, client and forecast windows draw on themselves.
  setWorksChartMaker([](const WorksChartHost& host) { return std::make_unique<clsDGR>(host); });
  // The editing periods, and the workers with their tariff grades.
  vb::Forms::registerForm<frmPeriods>();
  vb::Forms::registerForm<frmWorkers>();
  // The wages of the period, from the main window's "Подсчет зарплаты".
  vb::Forms::registerForm<frmWage>();
  // The works rating (cartridges or apparatus, as RatingKind says) and the forecasts with
  // their accuracy, over the main window's period and filters.
  vb::Forms::registerForm<frmRating>();
  vb::Forms::registerForm<frmPrognoz>();
  // The task card with its stages and route points, and the task dictionaries.
  vb::Forms::registerForm<frmTask>();
  vb::Forms::registerForm<frmSetupTask>();
  // The windows whose grids the wage, rating and forecast printouts print, and the task
  // card's route page the route sheet reads.
  printing::setSource<printing::WageSource>(&WageReportSource::find);
  printing::setSource<printing::RatingSource>(&RatingReportSource::find);
  printing::setSource<printing::ForecastSource>(&ForecastReportSource::find);
  printing::setSource<printing::TaskRouteSource>(&TaskRouteReportSource::find);
}
