#pragma once
// The printers of this workstation as the CUPS scheduler knows them: what a queue offers
// (paper, tray, orientation, two-sided printing, colour, copies, quality), the defaults
// this user keeps for it, and print jobs sent to it. Our stand-in for the Windows
// spooler's device settings and its print jobs.
//
// A user's defaults live where every CUPS program of that user reads them: the file
// .cups/lpoptions in the user's home folder, one line per printer ("Dest PDF
// sides=one-sided media=iso_a4_210x297mm"). Storing writes that file only, whoever runs
// the program (root's programs too); the system-wide defaults (/etc/cups/lpoptions, the
// queue's own settings) need the administrator and are never changed here.
//
// A job is the pages drawn into a PDF file in the orientation asked (PageRenderer.h) and
// handed to the queue with the queue's and this user's defaults, as `lp` hands a file.
#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace print {

class Page;

namespace cups {

// One value an option can take: what is stored ("two-sided-long-edge", "4") and what
// CUPS calls it.
struct Choice {
  QByteArray value;
  QString text;
};

// An option of a queue by its IPP name ("media", "media-source", "orientation-requested",
// "sides", "print-color-mode", "copies", "print-quality").
struct Option {
  QByteArray keyword;
  std::vector<Choice> choices;  // empty for a number in a range (copies)
  int minimum = 0;
  int maximum = 0;
  QByteArray queueDefault;      // the queue's default ("" when it names none)
};

using OptionValues = std::vector<std::pair<QByteArray, QByteArray>>;

// Whether a CUPS scheduler answers on this workstation.
bool schedulerRunning();
// The printer's jobs that the scheduler has not finished yet.
int activeJobs(const QString& printer);

// The options of the printer among those asked for, in that order (an option the queue
// does not offer is left out); nullopt when no scheduler answers or it has no such
// printer.
std::optional<std::vector<Option>> optionsOf(const QString& printer, const std::vector<QByteArray>& keywords);

// The file of this user's printer defaults.
QString userOptionsPath();
// This user's defaults of the printer, as stored (empty when none).
OptionValues userDefaults(const QString& printer);
// Stores the values as this user's defaults of the printer: each replaces the stored
// value of its option, the printer's other stored options and every other printer's
// line stay. Error 75 when the file cannot be written.
void storeUserDefaults(const QString& printer, const OptionValues& values);

// Prints a PDF file on the printer as one job with the queue's and this user's defaults
// (the orientation comes from the file's pages); the job's id. Error 482 with the
// scheduler's words when the job is refused.
int printFile(const QString& printer, const QString& pdf, const QString& title);
// The pages as one job, each on a sheet in that orientation (1 portrait, 2 landscape).
int printPages(const QString& printer, const std::vector<const Page*>& pages, int orientation, const QString& title);

}  // namespace cups
}  // namespace print
