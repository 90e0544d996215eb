// The applet's folder: portable beside a writable executable folder, otherwise per user under the
// XDG config folder, filled from the installed data without replacing the user's files.
#include "TempAppFolder.h"

#include "storage/AppFolderChoice.h"
#include "storage/StorageErrors.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using AppFolderChoice = TempAppFolder;

// Sets or clears an environment variable for the scope, restoring its former value after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct ChoiceCase {
    const char* name;
    fs::perms binMode;
    bool installedData;
    bool portable;
};

// A <prefix>/bin folder with the given mode bits; chmod works the same for root, whose writes the
// kernel would allow anyway, so the read-only case holds under CI's root too.
TEST_F(AppFolderChoice, PortableOnlyInAWritableFolderWithoutInstalledData) {
    const std::vector<ChoiceCase> cases = {
        {"writable portable folder", fs::perms(0755), false, true},
        {"read-only folder", fs::perms(0555), false, false},
        {"writable prefix with installed data (root, ~/.local)", fs::perms(0755), true, false},
        {"read-only prefix with installed data", fs::perms(0555), true, false},
    };
    for (const auto& c : cases) {
        const fs::path prefix = Folder() / c.name;
        const fs::path bin = prefix / "bin";
        fs::create_directories(bin);
        if (c.installedData) {
            fs::create_directories(prefix / "share" / "breezel");
        }
        fs::permissions(bin, c.binMode);
        const fs::path config = Folder() / "config";
        EXPECT_EQ(ChooseAppFolder(bin, config), c.portable ? bin : config / "Breezel") << c.name;
        EXPECT_EQ(FolderWritable(bin), c.binMode == fs::perms(0755)) << c.name;
        fs::permissions(bin, fs::perms(0755));
    }
    EXPECT_FALSE(FolderWritable(Folder() / "missing"));
}

TEST_F(AppFolderChoice, ConfigHomeFromXdgWhenAbsoluteElseUnderHome) {
    ScopedEnv home("HOME", "/home/someone");
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/elsewhere/config");
        EXPECT_EQ(UserConfigHome(), fs::path("/elsewhere/config"));
    }
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/config"}) {
        ScopedEnv xdg("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(UserConfigHome(), fs::path("/home/someone/.config"))
            << (ignored ? ignored : "unset");
    }
}

TEST_F(AppFolderChoice, SeedingCopiesWhatIsMissingAndKeepsTheUsersFiles) {
    const fs::path data = Folder() / "usr" / "share" / "breezel";
    WriteFile(data / "Breezel.ini", "[PROFILES]\r\nDEFAULT=Shipped\r\n");
    WriteFile(data / "profiles" / "Shipped.bzp", "shipped");
    WriteFile(data / "profiles" / "Edited.bzp", "shipped edition");
    WriteFile(data / "skins" / "default" / "about.png", "png");
    const fs::path user = Folder() / "home" / ".config" / "Breezel";
    WriteFile(user / "Breezel.ini", "[PROFILES]\r\nDEFAULT=Mine\r\n");
    WriteFile(user / "profiles" / "Edited.bzp", "my edition");
    WriteFile(user / "profiles" / "Mine.bzp", "mine");

    SeedAppFolder(user, data);
    SeedAppFolder(user, data); // a later start changes nothing

    EXPECT_EQ(ReadFile(user / "Breezel.ini"), "[PROFILES]\r\nDEFAULT=Mine\r\n");
    EXPECT_EQ(ReadFile(user / "profiles" / "Edited.bzp"), "my edition");
    EXPECT_EQ(ReadFile(user / "profiles" / "Mine.bzp"), "mine");
    EXPECT_EQ(ReadFile(user / "profiles" / "Shipped.bzp"), "shipped");
    EXPECT_EQ(ReadFile(user / "skins" / "default" / "about.png"), "png");

    const fs::path fresh = Folder() / "fresh" / "config" / "Breezel";
    SeedAppFolder(fresh, data);
    EXPECT_EQ(ReadFile(fresh / "Breezel.ini"), "[PROFILES]\r\nDEFAULT=Shipped\r\n");
    EXPECT_EQ(ReadFile(fresh / "profiles" / "Edited.bzp"), "shipped edition");
}

TEST_F(AppFolderChoice, SeedingWithoutInstalledDataMakesAnEmptyFolder) {
    SeedAppFolder(Folder() / "config" / "Breezel", Folder() / "no-data");
    EXPECT_TRUE(fs::is_directory(Folder() / "config" / "Breezel"));
    EXPECT_TRUE(fs::is_empty(Folder() / "config" / "Breezel"));
}

TEST_F(AppFolderChoice, AFolderThatCannotBeMadeIsNamedInTheError) {
    WriteFile(Folder() / "config", "a file where the folder belongs");
    const fs::path folder = Folder() / "config" / "Breezel";
    EXPECT_THAT([&] { SeedAppFolder(folder, Folder()); },
                ::testing::ThrowsMessage<FileCreateError>(
                    ::testing::StartsWith("Cannot create file \"" + folder.string() + "\". ")));
}

} // namespace
