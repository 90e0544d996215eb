// Matching the clock against a profile's list of update times.
#include "storage/UpdateTimes.h"

#include <gtest/gtest.h>

namespace {

struct MatchCase {
    const char* name;
    const char* list;
    char separator;
    int hour;
    int minute;
    bool expected;
};

TEST(UpdateTimes, MatchesHourAndMinuteAsExactTexts) {
    const MatchCase cases[] = {
        {"midnight default", "00:00", ':', 0, 0, true},
        {"first of two", "06:30,18:00", ':', 6, 30, true},
        {"second of two", "06:30,18:00", ':', 18, 0, true},
        {"other minute", "06:30,18:00", ':', 6, 31, false},
        {"one-digit hour", "9:30", ':', 9, 30, false},
        {"blank after the comma", "06:30, 18:00", ':', 18, 0, false},
        {"colon where the separator is a full stop", "06:30", '.', 6, 30, false},
        {"full stop separator", "06.30", '.', 6, 30, true},
        {"trailing comma", "06:30,", ':', 6, 30, true},
        {"empty item never matches", "06:30,", ':', 0, 0, false},
        {"item without separator", "0630,12:00", ':', 6, 30, false},
        {"shorter than four characters", "0:0", ':', 0, 0, false},
        {"empty list", "", ':', 0, 0, false},
        {"trailing blank", "06:30 ", ':', 6, 30, false},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(ListsUpdateTime(c.list, c.separator, c.hour, c.minute), c.expected) << c.name;
    }
}

} // namespace
