// Test fixture: a temporary app folder whose current profile is "Test", and the sample
// documents of the extraction tests.
#pragma once

#include "TempAppFolder.h"

#include "storage/Global.h"

#include <filesystem>
#include <string>
#include <string_view>

class ProfileFixture : public TempAppFolder {
protected:
    void SetUp() override {
        TempAppFolder::SetUp();
        std::filesystem::create_directories(Folder() / "profiles");
        SetCurrentProfile("Test");
    }
    void TearDown() override {
        SetRegionalSettings({});
        SetCurrentProfile("");
        TempAppFolder::TearDown();
    }

    static std::string SampleDocument(std::string_view name) {
        return ReadFile(std::filesystem::path(BREEZEL_FIXTURES_DIR) / "extract" / name);
    }
};
