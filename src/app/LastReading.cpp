// The status panel's line with the last good reading.
#include "app/LastReading.h"

#include "storage/TextTables.h"

#include <QString>

// Builds the line only for a reading whose profile and town both equal the given ones; otherwise
// the result is empty.
std::string LastReadingLine(const std::optional<LastReading>& last, std::string_view profile,
                            std::string_view town) {
    if (!last || last->profile != profile || last->town != town) {
        return {};
    }
    // One arg call fills both places, so a %1 inside the temperature is not taken for a marker.
    return QString::fromStdString(LastReadingText)
        .arg(QString::fromStdString(last->temperature), QString::fromStdString(last->time))
        .toStdString();
}
