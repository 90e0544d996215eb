// Only regular files of a bounded size are read as settings, texts or profiles: a FIFO (which
// would block the start), a device (/dev/zero never ends) or an oversized file is refused at
// once, never read.
#include "ProfileFixture.h"

#include "storage/FileAccess.h"
#include "storage/FileLimits.h"
#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "storage/StorageErrors.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

class FileReadLimits : public ProfileFixture {
protected:
    fs::path Profile() const { return Folder() / "profiles" / "Test.bzp"; }
    // A file of the given size that takes no disk space: one value, then zero bytes.
    void WriteSparse(const fs::path& file, std::size_t size) const {
        WriteFile(file, "[A]\nK=v\n");
        fs::resize_file(file, size);
    }
    void MakeFifo(const fs::path& file) const { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }
    std::string OpenError(const fs::path& file, const std::string& reason) const {
        return "Cannot open file \"" + file.string() + "\". " + reason;
    }
};

TEST_F(FileReadLimits, ReadFileTextReadsRegularFilesUpToTheLimitOnly) {
    MakeFifo(Folder() / "fifo");
    fs::create_symlink("/dev/zero", Folder() / "zero");
    WriteFile(Folder() / "small", "12345");
    fs::create_symlink("small", Folder() / "link");
    struct Case {
        const char* name;
        std::size_t limit;
        std::error_code expected;
        const char* text;
    };
    const Case cases[] = {
        {"small", 5, {}, "12345"},
        {"link", 5, {}, "12345"},
        {"small", 4, std::make_error_code(std::errc::file_too_large), ""},
        {"fifo", kTextsFileLimit, NotRegularFileError(), ""},
        {"zero", kTextsFileLimit, NotRegularFileError(), ""},
        {"profiles", kTextsFileLimit, std::make_error_code(std::errc::is_a_directory), ""},
        {"missing", 5, std::make_error_code(std::errc::no_such_file_or_directory), ""},
    };
    for (const Case& c : cases) {
        std::string text = "before";
        EXPECT_EQ(ReadFileText(Folder() / c.name, text, c.limit), c.expected) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
    EXPECT_EQ(NotRegularFileError().message(), "Not a regular file");
}

// Over its cap a settings or texts file reads as missing and is not written over; a profile
// over its cap gives the read error for its towns block.
TEST_F(FileReadLimits, EachKindOfFileHasItsCap) {
    struct Case {
        const char* name;
        uint8_t selector;
        std::size_t limit;
    };
    for (const Case c : {Case{"Breezel.ini", SettingsFile, kSettingsFileLimit},
                         Case{"Local.ini", LocalTextsFile, kTextsFileLimit}}) {
        WriteSparse(Folder() / c.name, c.limit);
        EXPECT_EQ(ReadSetting("A", "K", c.selector), "v") << c.name;
        WriteSparse(Folder() / c.name, c.limit + 1);
        EXPECT_EQ(ReadSetting("A", "K", c.selector), "0") << c.name;
        EXPECT_THROW(WriteSetting("A", "K", "w", c.selector), IniWriteError) << c.name;
        EXPECT_EQ(fs::file_size(Folder() / c.name), c.limit + 1) << c.name;
    }
    EXPECT_EQ(kSettingsFileLimit, 1u << 20);
    EXPECT_EQ(kTextsFileLimit, 4u << 20);

    WriteSparse(Profile(), kProfileFileLimit + 1);
    EXPECT_EQ(ReadProfileValue("A", "K", "none"), "none");
    std::vector<std::string> towns;
    EXPECT_THAT([&towns] { LoadTownsList(towns); },
                testing::ThrowsMessage<FileOpenError>(OpenError(Profile(), "File too large")));
    EXPECT_EQ(kProfileFileLimit, 128u << 20);
}

TEST_F(FileReadLimits, FifoOrDeviceInAFilesPlaceIsRefusedAtOnce) {
    MakeFifo(Folder() / "Local.ini");
    EXPECT_EQ(ReadSetting("A", "K", LocalTextsFile), "0");
    EXPECT_THROW(WriteSetting("A", "K", "w", LocalTextsFile), IniWriteError);

    fs::create_symlink("/dev/zero", Profile());
    EXPECT_EQ(ReadProfileValue("A", "K", "none"), "none");
    std::vector<std::string> towns;
    EXPECT_THAT([&towns] { LoadTownsList(towns); },
                testing::ThrowsMessage<FileOpenError>(OpenError(Profile(), "Not a regular file")));
    EXPECT_THROW(WriteProfileValue("A", "K", "w"), IniWriteError);
}

} // namespace
