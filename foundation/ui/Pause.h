#pragma once
// Waiting while the windows go on working.

// Returns once the given number of seconds has passed, letting the windows process
// their messages and timers meanwhile. The time is measured on the program's monotonic
// clock, so a pause that spans midnight ends when it should. Under a test clock the
// pause moves the clock on by its length, firing the timers due on the way.
void Pause(double seconds);
