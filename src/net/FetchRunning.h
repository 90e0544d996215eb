// Which fetch threads are at work: set by the code that starts them, read by the scheduler,
// the info window and the settings dialog on any thread.
#pragma once

#include <atomic>

// A weather fetch thread exists (set when it is created, so that a second start is refused
// before the thread has run); also set by Exit so that no fetch starts during shutdown.
extern std::atomic<bool> WeatherFetchRunning;
// A towns-list fetch thread is running.
extern std::atomic<bool> TownsFetchRunning;
