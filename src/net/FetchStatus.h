// Fetch status codes: 0 success, 1 to 13 the index of the status message in ErrorMessages.
#pragma once

#include <cstdint>

enum FetchStatusCode : int32_t {
    StatusUnset = -1,
    StatusOk = 0,
    StatusNoConnection = 1,
    StatusBadRequest = 2,
    StatusNoClient = 3,    // "BAD XML": no HTTP client could be made for the download
    StatusBadDocument = 3, // "BAD XML" too: the answer holds none of the profile's quantities
    StatusEmptyDocument = 4,
    StatusBadServerName = 6,
    StatusBadQuery = 7,
    StatusBadProxyName = 8,
    StatusBadProxyPort = 9,
    StatusUnsupportedScheme = 10,
    StatusNoTown = 11,
    StatusConnecting = 12,
};
