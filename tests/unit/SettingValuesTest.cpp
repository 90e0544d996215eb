// Setting texts read as booleans.
#include "storage/SettingValues.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(SettingAsBool, ReadsNumbersAndWords) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"0", false},   {"1", true},    {"-3", true},     {"2.5", true},    {"0.0", false},
        {"True", true}, {"true", true}, {"FALSE", false}, {"False", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(SettingAsBool(text), expected) << text;
    }
}

TEST(SettingAsBool, RefusesOtherTexts) {
    for (const std::string text : {"", "yes", "1x", "on", " 1"}) {
        EXPECT_THROW(SettingAsBool(text), std::invalid_argument) << text;
    }
    EXPECT_THAT([] { SettingAsBool("maybe"); }, testing::ThrowsMessage<std::invalid_argument>(
                                                    "'maybe' is not a valid boolean value"));
}

} // namespace
