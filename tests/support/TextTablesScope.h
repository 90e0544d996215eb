// Keeps the process-wide text tables as they were before a test: the test may load others.
#pragma once

#include "storage/TextTables.h"

#include <string>
#include <vector>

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
        PrecipitationMeasures = precipitation_;
        for (std::size_t n = 0; n < sentences_.size(); ++n) {
            *LocalSentences()[n].text = sentences_[n];
        }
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
    std::array<std::string, 2> precipitation_ = PrecipitationMeasures;
    std::vector<std::string> sentences_ = [] {
        std::vector<std::string> texts;
        for (const LocalSentence& sentence : LocalSentences()) {
            texts.push_back(*sentence.text);
        }
        return texts;
    }();
    StatusLineTexts statusLine_ = StatusLine;
    std::array<std::string, 11> proxyProblems_ = ProxyProblemTexts;
};
