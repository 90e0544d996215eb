// The text received so far by a download that asked to be followed (the towns list),
// shared between the downloading thread and the progress display.
#pragma once

#include <string>
#include <string_view>

// A copy of the text received so far; empty when no followed download runs.
std::string PartialDownload();
void AppendPartialDownload(std::string_view block);
// Makes room for a download of the given length, so that appending does not reallocate.
void ReservePartialDownload(std::size_t size);
void ClearPartialDownload();
