// Keeps the process-wide text tables as they were before a test: the test may load others.
#pragma once

#include "storage/TextTables.h"

class TextTablesScope {
public:
    TextTablesScope() = default;
    TextTablesScope(const TextTablesScope&) = delete;
    TextTablesScope& operator=(const TextTablesScope&) = delete;
    ~TextTablesScope() { Restore(); }

    // Puts the tables back now, for a test that loads them more than once.
    void Restore() const {
        AppName = name_;
        AppVersion = version_;
        ErrorMessages = messages_;
        TempMeasures = temp_;
        PressureMeasures = pressure_;
        WindSpeedMeasures = wind_;
        NotFoundText = notFound_;
        NotNumberText = notNumber_;
        StatusLine = statusLine_;
        ProxyProblemTexts = proxyProblems_;
    }

private:
    std::string name_ = AppName;
    std::string version_ = AppVersion;
    decltype(ErrorMessages) messages_ = ErrorMessages;
    std::array<std::string, 2> temp_ = TempMeasures;
    std::array<std::string, 4> pressure_ = PressureMeasures;
    std::array<std::string, 4> wind_ = WindSpeedMeasures;
    std::string notFound_ = NotFoundText;
    std::string notNumber_ = NotNumberText;
    StatusLineTexts statusLine_ = StatusLine;
    std::array<std::string, 11> proxyProblems_ = ProxyProblemTexts;
};
