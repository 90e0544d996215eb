#include "net/FetchRunning.h"

std::atomic<bool> WeatherFetchRunning{false};
std::atomic<bool> TownsFetchRunning{false};
