// Arbitrary bytes as a settings file: writing one value keeps every other line, and the
// value reads back.
#include "FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>

namespace {

// A section or key name as the applet uses them: letters, digits and "_".
std::string Name(FuzzedDataProvider& data) {
    std::string name = data.ConsumeRandomLengthString(12);
    std::erase_if(name,
                  [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '_'; });
    return name.empty() ? "K" : name;
}

// A value that reads back as written: one line, no surrounding blanks, no enclosing quotes.
bool ReadsBackUnchanged(const std::string& value) {
    if (value.find_first_of("\r\n") != std::string::npos) {
        return false;
    }
    if (!value.empty() && (value.front() == ' ' || value.front() == '\t' || value.back() == ' ' ||
                           value.back() == '\t')) {
        return false;
    }
    return !(value.size() >= 2 && value.front() == value.back() &&
             (value.front() == '"' || value.front() == '\''));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const auto file = ScratchAppFolder() / "Breezel.ini";
    FuzzedDataProvider data(bytes, size);
    const std::string section = Name(data);
    const std::string key = Name(data);
    const std::string value = data.ConsumeRandomLengthString(80);
    const std::string before = data.ConsumeRemainingBytesAsString();
    if (!ReadsBackUnchanged(value)) {
        return -1;
    }
    WriteBytes(file, before);
    (void)ReadSetting(section, key, SettingsFile);

    WriteSetting(section, key, value, SettingsFile);

    Check(KeepsOtherLines(SplitLines(before), SplitLines(ReadBytes(file)), 2),
          "the write keeps every other line");
    Check(ReadSetting(section, key, SettingsFile) == value, "the value reads back");
    return 0;
}
