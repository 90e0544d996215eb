// Fetch statuses: the outcome of a download or a fetch, each above 0 indexing its message in
// ErrorMessages.
#pragma once

#include <cstdint>

enum FetchStatus : int32_t {
    StatusUnset = -1,
    StatusOk = 0,
    StatusNoConnection = 1,
    StatusBadRequest = 2,
    StatusNoClient = 3, // also: an answer that holds none of the profile's quantities
    StatusEmptyDocument = 4,
    StatusNoSearchQuery = 5,
    StatusBadServerName = 6,
    StatusBadQuery = 7,
    StatusBadProxyName = 8,
    StatusBadProxyPort = 9,
    StatusUnsupportedScheme = 10,
    StatusNoTown = 11,
    StatusConnecting = 12,
    StatusNoData = 13,
    StatusBadTownId = 14, // a town id that could change the query's path or cut it short
};
