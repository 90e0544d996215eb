// AnswerHoldsAnyQuantity: an answer counts as the service's when it holds one of the elements
// the profile names, in XML and in JSON answers.
#include "extract/AnswerCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace {

using Profile = std::map<std::pair<std::string, std::string>, std::string>;

// Each case pairs a profile with an answer and states whether the answer counts as the service's.
// A map from section and key to value plays the profile, and ReaderOf turns it into the reader
// that WeatherAnswer and AnswerHoldsAnyQuantity both take, giving the caller's default for an
// absent key. The reader refers to the map without copying it, so the map must outlive the reader.
ProfileValueReader ReaderOf(const Profile& profile) {
    return [&profile](std::string_view section, std::string_view key, std::string_view def) {
        auto found = profile.find({std::string(section), std::string(key)});
        return found != profile.end() ? found->second : std::string(def);
    };
}

struct AnswerCase {
    const char* name;
    Profile profile;
    const char* answer;
    bool held;
};

TEST(AnswerCheck, HoldsAnyQuantityTheProfileNames) {
    const Profile xml = {{{"XML", "PARENT_TAG"}, "fact"},
                         {{"TEMPERATURE", "PARENT_TAG"}, "temperature"},
                         {{"WINDSPEED", "PARENT_TAG"}, "wind"}};
    // The same element names serve both formats; only the FORMAT value switches the reading to
    // JSON.
    Profile json = xml;
    json[{"XML", "FORMAT"}] = "json";
    // Presence inside the parent is what counts: an empty XML element is held, while the same
    // element outside "fact" is not. In JSON a null member counts as absent. A profile that names
    // no quantity has nothing to look for, so even "<html/>" passes.
    const std::vector<AnswerCase> cases = {
        {"xml answer", xml, "<fact><temperature>3</temperature></fact>", true},
        {"one quantity is enough", xml, "<fact><wind speed=\"2\"/></fact>", true},
        {"empty element still held", xml, "<fact><temperature></temperature></fact>", true},
        {"maintenance page", xml, "<html><body>Down for maintenance</body></html>", false},
        {"element outside the parent", xml, "<fact></fact><temperature>3</temperature>", false},
        {"no parent in the answer", xml, "<temperature>3</temperature>", false},
        {"empty answer", xml, "", false},
        {"profile names no element", Profile{{{"XML", "PARENT_TAG"}, "fact"}}, "<html/>", true},
        {"json answer", json, R"({"fact": {"temperature": 3}})", true},
        {"json without the members", json, R"({"error": "maintenance"})", false},
        {"json members all null", json, R"({"fact": {"temperature": null, "wind": null}})", false},
        {"html where json is expected", json, "<html><body>fact temperature</body></html>", false},
    };
    for (const auto& c : cases) {
        const ProfileValueReader reader = ReaderOf(c.profile);
        EXPECT_EQ(AnswerHoldsAnyQuantity(WeatherAnswer(c.answer, reader), reader), c.held)
            << c.name;
    }
}

} // namespace
