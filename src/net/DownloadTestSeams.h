// Settings that only tests change: the applet always runs with the defaults.
#pragma once

#include <chrono>
#include <filesystem>

struct DownloadTimeouts {
    std::chrono::milliseconds connect{60000}; // connection, TLS handshake and proxy included
    std::chrono::milliseconds stall{60000};   // no byte received for this long ends the transfer
    std::chrono::milliseconds deadline{0};    // the whole download; 0: the download's own limit
};

// Time-outs of the downloads that start after the call.
void SetDownloadTimeoutsForTests(DownloadTimeouts timeouts);

// A CA bundle to trust instead of the system store (a CA generated for the test run);
// an empty path goes back to the system store.
void SetDownloadCaFileForTests(const std::filesystem::path& caFile);

// Lets downloads run again after AbandonDownloads.
void ResumeDownloadsForTests();
