// The text tables, their replacement from Local.ini, and the version record reader.
#include "TempAppFolder.h"
#include "TextTablesScope.h"

#include "storage/Global.h"
#include "storage/StorageErrors.h"
#include "storage/TextTables.h"

#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

class TextTables : public TempAppFolder {
    TextTablesScope tables_;
};

struct LocalTextCase {
    const char* name;
    const char* stored; // nullptr: no key
    const char* expected;
};

TEST_F(TextTables, ReadLocalTextReplacesEntriesOfTwoCharactersOrMore) {
    const std::vector<LocalTextCase> cases = {
        {"missing key keeps the entry", nullptr, "built-in"},
        {"one character is ignored", "X", "built-in"},
        {"one two-byte character is ignored", "\u00B0", "built-in"},
        {"two characters replace", "ab", "ab"},
        {"inner blanks kept", "No data here", "No data here"},
        {"cut to 15 characters", "SUPPORTED ONLY HTTP AND HTTPS", "SUPPORTED ONLY "},
        {"cut never splits a character",
         "\u041D\u0435\u0442 \u0441\u0432\u044F\u0437\u0438 "
         "\u0441 \u0441\u0435\u0440\u0432\u0435\u0440\u043E\u043C",
         "\u041D\u0435\u0442 \u0441\u0432\u044F\u0437\u0438 \u0441 \u0441\u0435\u0440"},
        {"two quoted blanks give an empty entry", "\"  \"", ""},
        {"blanks and control characters trimmed", "\"\t\x01 km/h \x7f\x02\"", "km/h"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(Folder() / "Local.ini");
        if (c.stored) {
            WriteSetting("ErrorMess", "Err10", c.stored, LocalTextsFile);
        }
        std::string entry = "built-in";
        ReadLocalText(entry, "ErrorMess", "Err10");
        EXPECT_EQ(entry, c.expected) << c.name;
    }
}

TEST_F(TextTables, WithoutLocalIniTheBuiltInTextsRemain) {
    LoadLocalTexts();
    EXPECT_EQ(AppName, "Breezel");
    EXPECT_EQ(AppVersion, "ver " BREEZEL_VERSION_TEXT " beta");
    EXPECT_EQ(ErrorMessages[11], "BAD TOWN NUMBER. SELECT CORRECT ONE IN SETTINGS MENU");
    EXPECT_EQ(TempMeasures[0], "\u00B0C");
    EXPECT_EQ(PressureMeasures[2], "in Hg");
    EXPECT_EQ(WindSpeedMeasures[1], "km/h");
    EXPECT_EQ(PressureMeasures[3], "hPa");
    EXPECT_EQ(WindSpeedMeasures[3], "kn");
}

TEST_F(TextTables, LoadLocalTextsReadsEveryTable) {
    std::ostringstream local;
    local << "[APPLICATION]\r\nNAME=Wetter\r\n[ErrorMess]\r\n";
    for (std::size_t n = 1; n < ErrorMessages.size(); ++n) {
        local << "Err" << n << "=Fehler " << n << "\r\n";
    }
    local << "[TempMeasure]\r\nTemp0=Grad C\r\nTemp1=Grad F\r\n"
          << "[PressureMeasure]\r\nPressure0=mm\r\nPressure1=psi\r\nPressure2=Zoll\r\n"
          << "Pressure3=hPa lokal\r\n"
          << "[WindSpeedMeasure]\r\nWindSpeed0=m pro s\r\nWindSpeed1=km pro "
             "h\r\nWindSpeed2=Meilen\r\nWindSpeed3=Knoten\r\n"
          << "[Texts]\r\nNotFound=nicht gefunden\r\n[StatusLine]\r\n";
    for (std::size_t n = 1; n < StatusLine.happened.size(); ++n) {
        local << "Status" << n << "=Es geschah " << n << ".\r\n";
    }
    local << "HttpError=Fehler (HTTP %1).\r\nRetryAt=Neu um %1.\r\nCheckProfile=Profil!\r\n"
          << "CheckProxy=Proxy!\r\nChooseTown=Ort!\r\n";
    WriteFile(Folder() / "Local.ini", local.str());
    LoadLocalTexts();
    EXPECT_EQ(AppName, "Wetter");
    EXPECT_EQ(AppVersion, "ver " BREEZEL_VERSION_TEXT " beta");
    for (std::size_t n = 1; n < ErrorMessages.size(); ++n) {
        EXPECT_EQ(ErrorMessages[n], "Fehler " + std::to_string(n));
    }
    EXPECT_EQ(TempMeasures, (std::array<std::string, 2>{"Grad C", "Grad F"}));
    EXPECT_EQ(PressureMeasures, (std::array<std::string, 4>{"mm", "psi", "Zoll", "hPa lokal"}));
    EXPECT_EQ(WindSpeedMeasures,
              (std::array<std::string, 4>{"m pro s", "km pro h", "Meilen", "Knoten"}));
    EXPECT_EQ(NotFoundText, "nicht gefunden");
    for (std::size_t n = 1; n < StatusLine.happened.size(); ++n) {
        EXPECT_EQ(StatusLine.happened[n], "Es geschah " + std::to_string(n) + ".");
    }
    EXPECT_EQ(StatusLine.httpError, "Fehler (HTTP %1).");
    EXPECT_EQ(StatusLine.retryAt, "Neu um %1.");
    EXPECT_EQ(StatusLine.checkProfile, "Profil!");
    EXPECT_EQ(StatusLine.checkProxy, "Proxy!");
    EXPECT_EQ(StatusLine.chooseTown, "Ort!");
}

TEST_F(TextTables, BuiltInLongMessagesWrittenOutComeBackCut) {
    WriteSetting("ErrorMess", "Err10", ErrorMessages[10], LocalTextsFile);
    WriteSetting("ErrorMess", "Err11", ErrorMessages[11], LocalTextsFile);
    LoadLocalTexts();
    EXPECT_EQ(ErrorMessages[10], "SUPPORTED ONLY ");
    EXPECT_EQ(ErrorMessages[11], "BAD TOWN NUMBER");
}

// A version record as the build lays it out: magic, four parts, the parts inverted.
std::string Record(std::array<uint16_t, 4> parts, bool validCheck = true) {
    std::string bytes = "BRZVER\x01\x00"s;
    for (uint16_t part : parts) {
        bytes += char(part & 0xFF);
        bytes += char(part >> 8);
    }
    for (uint16_t part : parts) {
        uint16_t check = validCheck ? uint16_t(~part) : part;
        bytes += char(check & 0xFF);
        bytes += char(check >> 8);
    }
    return bytes;
}

TEST_F(TextTables, VersionPartsOfTheRunningExecutable) {
    auto parts = GetFileVersionParts("/proc/self/exe");
    std::string text = std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." +
                       std::to_string(parts[2]) + "." + std::to_string(parts[3]);
    EXPECT_EQ(text, BREEZEL_VERSION_TEXT);
}

TEST_F(TextTables, VersionPartsFoundPastFalseRecords) {
    const auto file = Folder() / "app";
    WriteFile(file, "\x7f"
                    "ELF junk"s +
                        Record({9, 9, 9, 9}, false) + "BRZVER\x01\x00"s + Record({2, 0, 7, 45}) +
                        Record({3, 0, 0, 0}));
    EXPECT_EQ(GetFileVersionParts(file), (std::array<uint16_t, 4>{2, 0, 7, 45}));
    WriteFile(file, Record({0xFFFF, 0x1234, 0, 0x8001}));
    EXPECT_EQ(GetFileVersionParts(file), (std::array<uint16_t, 4>{0xFFFF, 0x1234, 0, 0x8001}));
}

TEST_F(TextTables, FileWithoutRecordGivesTheVersionError) {
    const auto file = Folder() / "app";
    const std::vector<std::string> contents = {"", "no record here", Record({1, 2, 3, 4}, false),
                                               Record({1, 2, 3, 4}).substr(0, 23)};
    for (const auto& bytes : contents) {
        WriteFile(file, bytes);
        EXPECT_THAT([&] { GetFileVersionParts(file); },
                    testing::ThrowsMessage<VersionInfoError>(
                        "Can't get file version information for " + file.string()))
            << testing::PrintToString(bytes);
    }
    EXPECT_THROW(GetFileVersionParts(Folder() / "missing"), VersionInfoError);
}

} // namespace
