#include "foundation/StatusLine.h"

#include <chrono>

#include "foundation/ErrorBox.h"
#include "foundation/WindowSide.h"

namespace {
// A job that reports after every one of 100,000 rows would spend its time letting
// the windows work; a pause every 40 ms keeps the window just as responsive. The
// clock decides, not a count of calls: a caller that comes once a second (a transfer
// waiting for its server) lets the windows work on every call, so that a click on
// «Прервать» is heard at once. The windows repaint only every few hundred milliseconds
// of those pauses (the windows' side holds the rest): a shown journal's grid repainted
// at every step of its load would cost the load more than its rows.
void letWindowsWork(bool always) {
  using Clock = std::chrono::steady_clock;
  static Clock::time_point last;
  const auto now = Clock::now();
  if (!always && now - last < std::chrono::milliseconds(40)) return;
  last = now;
  windowSide().processMessages();
}
}  // namespace

void KeepWindowsAnswering() { letWindowsWork(false); }

void TellLockWait(int waitedMs) { windowSide().tellLockWait(waitedMs); }

void TellQueryRunning() { windowSide().tellQueryRunning(); }

void StatSetInfor(const QString& text) {
  doOrErrorBox([&] { windowSide().setInfor(text); }, [&] { return QStringLiteral("StatSetInfor ") + text; });
}

void StatInitMeter(const QString& caption, std::int32_t max) {
  doOrErrorBox(
      [&] {
        windowSide().initMeter(caption, max);
        letWindowsWork(true);
      },
      [&] { return QStringLiteral("StatInitMeter ") + caption + QLatin1Char(' ') + QString::number(max); });
}

void StatUpdateMeter(std::int32_t value) {
  doOrErrorBox(
      [&] {
        windowSide().updateMeter(value);
        letWindowsWork(false);
      },
      [&] { return QStringLiteral("StatUpdateMeter ") + QString::number(value); });
}

void StatClearMeter() {
  doOrErrorBox([&] { windowSide().clearMeter(); }, [] { return QStringLiteral("StatClearMeter"); });
}

void StatClearStatus() {
  doOrErrorBox(
      [&] {
        StatSetInfor(QString());
        StatInitMeter(QString(), 0);
      },
      [] { return QStringLiteral("StatClearStatus"); });
}
