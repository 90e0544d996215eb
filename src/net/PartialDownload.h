// The text received so far by a download that asked to be followed (the towns list),
// shared between the downloading thread and the progress display.
#pragma once

#include <string>
#include <string_view>

// Bytes received so far.
std::size_t PartialDownloadSize();
// A copy of what has been received after the first `offset` bytes (from 0: all of it); empty
// when no more has arrived or no followed download runs.
std::string PartialDownloadFrom(std::size_t offset);
void AppendPartialDownload(std::string_view block);
// Makes room for a download of the given length, so that appending does not reallocate.
void ReservePartialDownload(std::size_t size);
void ClearPartialDownload();
