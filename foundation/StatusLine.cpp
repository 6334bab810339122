#include "foundation/StatusLine.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "Runtime.h"
#include "foundation/ErrorBox.h"
#include "foundation/MainWindowParts.h"

namespace {
// A job that reports after every one of 100,000 rows would spend its time letting
// the windows repaint; a pause every 40 ms keeps the window just as responsive.
void letWindowsWork(bool always) {
  using Clock = std::chrono::steady_clock;
  static Clock::time_point last;
  static unsigned calls = 0;
  if (!always && (++calls & 31) != 0) return;  // the clock itself is read every 32nd step
  const auto now = Clock::now();
  if (!always && now - last < std::chrono::milliseconds(40)) return;
  last = now;
  vb::DoEvents();
}
}  // namespace

void KeepWindowsAnswering() { letWindowsWork(false); }

void TellLockWait(int waitedMs) {
  // The hook is called every few hundredths of a second while the wait lasts: the text
  // shown before comes back half a second after the last call.
  static QPointer<QTimer> restore;
  static QString before;
  if (vb::Label* l = mainWindowParts().lbInfor0) {
    if (!restore) {
      restore = new QTimer(l);
      restore->setSingleShot(true);
      QObject::connect(restore, &QTimer::timeout, l, [l] { l->setCaption(before); });
    }
    if (!restore->isActive()) before = l->Caption();
    l->setCaption(QStringLiteral("Ожидание: база данных занята другим рабочим местом (%1 с)…")
                      .arg(std::max(1, (waitedMs + 500) / 1000)));
    l->Refresh();
    restore->start(500);
  }
  vb::RepaintWhileBusy();
}

void TellQueryRunning() {
  // Called every few hundredths of a second while the query runs: the caption shown before
  // comes back a third of a second after the last call.
  static const QString reading = QStringLiteral("Загрузка данных…");
  static QPointer<QTimer> restore;
  static QString before;
  if (vb::Label* l = mainWindowParts().lbInfor1) {
    if (!restore) {
      restore = new QTimer(l);
      restore->setSingleShot(true);
      QObject::connect(restore, &QTimer::timeout, l, [l] {
        if (l->Caption() == reading) l->setCaption(before);
      });
    }
    if (!restore->isActive()) before = l->Caption() == reading ? QString() : l->Caption();
    if (l->Caption() != reading) {
      l->setCaption(reading);
      l->Refresh();
    }
    restore->start(300);
  }
  vb::RepaintWhileBusy();
}

void StatSetInfor(const QString& text) {
  doOrErrorBox(
      [&] {
        if (vb::Label* l = mainWindowParts().lbInfor0) {
          l->setCaption(text);
          l->Refresh();
        }
      },
      [&] { return QStringLiteral("StatSetInfor ") + text; });
}

void StatInitMeter(const QString& caption, std::int32_t max) {
  doOrErrorBox(
      [&] {
        const auto& parts = mainWindowParts();
        if (ProgressBar* pb = parts.pbInfor) {
          pb->setValue(0);
          pb->setMax(max);
        }
        if (vb::Label* l = parts.lbInfor1) {
          l->setCaption(caption);
          l->Refresh();
        }
        letWindowsWork(true);
      },
      [&] { return QStringLiteral("StatInitMeter ") + caption + QLatin1Char(' ') + QString::number(max); });
}

void StatUpdateMeter(std::int32_t value) {
  doOrErrorBox(
      [&] {
        if (ProgressBar* pb = mainWindowParts().pbInfor) pb->setValue(value);
        letWindowsWork(false);
      },
      [&] { return QStringLiteral("StatUpdateMeter ") + QString::number(value); });
}

void StatClearMeter() {
  doOrErrorBox(
      [&] {
        const auto& parts = mainWindowParts();
        if (vb::Label* l = parts.lbInfor1) l->setCaption(QString());
        if (ProgressBar* pb = parts.pbInfor) pb->setValue(0);
      },
      [] { return QStringLiteral("StatClearMeter"); });
}

void StatClearStatus() {
  doOrErrorBox(
      [&] {
        StatSetInfor(QString());
        StatInitMeter(QString(), 0);
      },
      [] { return QStringLiteral("StatClearStatus"); });
}
