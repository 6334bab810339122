#pragma once
// The main window's status line: the information text lbInfor(0), the running job's
// caption lbInfor(1) and the progress bar pbInfor. Long jobs call StatInitMeter with the
// number of steps, StatUpdateMeter after each step (the windows process their messages
// meanwhile) and StatClearMeter or StatClearStatus at the end. Without a main window
// the texts and the bar go nowhere; the messages are processed all the same. (The
// windows' side of it is foundation/ui's, through WindowSide.h.)
#include <QString>
#include <cstdint>

void StatSetInfor(const QString& text);
void StatInitMeter(const QString& caption, std::int32_t max);
void StatUpdateMeter(std::int32_t value);
void StatClearMeter();
void StatClearStatus();
// For a long pass that shows no progress: the windows process their messages now and
// then (every few hundredths of a second), not on every call.
void KeepWindowsAnswering();
// While a query runs longer than a moment (the data layer's long-query pump): the running
// job's caption says that data is being read, and the windows repaint; the caption that
// was there comes back once the query is over, unless a job has put its own meanwhile.
void TellQueryRunning();
// While a posting waits for another workstation's lock (the data layer's lock-wait hook):
// the information text says so, with how long it has waited, and the windows repaint;
// the text that was there comes back once the wait is over.
void TellLockWait(int waitedMs);
