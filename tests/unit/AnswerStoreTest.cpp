// Kept answers: where they live, what a file keeps, damaged files, the number kept, the
// files' permissions.
#include <gtest/gtest.h>

#include "NamedCase.h"
#include "TempAppFolder.h"
#include "storage/AnswerStore.h"
#include "storage/AppFolderChoice.h"
#include "storage/FileLimits.h"

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using support::PrintTo;
namespace fs = std::filesystem;

// The folder choice is tested on plain paths; the other tests write with StoreAnswer into a
// temporary application folder and read back with LoadStoredAnswer. StoreAnswer returns an error
// code that is false on success, so ASSERT_FALSE around it means that the call reported no error.
// Tests that change a file on disk find it through OnlyFile and therefore store a single address
// first. The damage cases then expect the changed file to yield no answer and the next store to
// replace it.
TEST(CacheFolderChoice, UserCacheForTheConfigFolderElseBesideTheSettings) {
    EXPECT_EQ(ChooseCacheFolder("/home/u/.config/Breezel", "/home/u/.config", "/home/u/.cache"),
              fs::path("/home/u/.cache/Breezel"));
    EXPECT_EQ(ChooseCacheFolder("/home/u/.config/Breezel/", "/home/u/.config", "/var/c"),
              fs::path("/var/c/Breezel"));
    EXPECT_EQ(ChooseCacheFolder("/media/stick/Breezel", "/home/u/.config", "/home/u/.cache"),
              fs::path("/media/stick/Breezel/cache"));
}

// Fills every part with a value that can be told apart when read back; the answer is fresh for
// 3600 seconds after it was received.
StoredAnswer SampleAnswer(const std::string& url, const std::string& body = "<w t=\"1\"/>") {
    StoredAnswer answer;
    answer.url = url;
    answer.body = body;
    answer.etag = "W/\"v1\"";
    answer.lastModified = "Sun, 06 Nov 1994 08:49:37 GMT";
    answer.receivedAt = 1'800'000'000;
    answer.freshUntil = 1'800'003'600;
    answer.deprecated = true;
    return answer;
}

class AnswerStoreTest : public TempAppFolder {
protected:
    // The one file the store holds.
    fs::path OnlyFile() const {
        // Keeps the last entry seen, so the result means something only while the folder holds one
        // file; it stays empty for an empty folder.
        fs::path found;
        for (const auto& entry : fs::directory_iterator(Folder() / "cache")) {
            found = entry.path();
        }
        return found;
    }
};

TEST_F(AnswerStoreTest, KeepsEveryPartBesideTheSettingsForTheUserAlone) {
    // The explicit length keeps the null byte inside the body, where a plain C string would end
    // after 7 bytes. The 16 bytes are the 15 written ones and the literal's own terminating null.
    const std::string body("line\r\n\n\0binary\xff", 16);
    ASSERT_FALSE(StoreAnswer(SampleAnswer("https://a.example/w?id=1", body)));
    const auto loaded = LoadStoredAnswer("https://a.example/w?id=1");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->url, "https://a.example/w?id=1");
    EXPECT_EQ(loaded->body, body);
    EXPECT_EQ(loaded->etag, "W/\"v1\"");
    EXPECT_EQ(loaded->lastModified, "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(loaded->receivedAt, 1'800'000'000);
    EXPECT_EQ(loaded->freshUntil, 1'800'003'600);
    EXPECT_TRUE(loaded->deprecated);
    // The query is part of the address: an answer kept for id=1 must not be given out for id=2.
    EXPECT_FALSE(LoadStoredAnswer("https://a.example/w?id=2"));

    struct stat info {};
    ASSERT_EQ(::stat((Folder() / "cache").c_str(), &info), 0);
    // The mask leaves the permission bits alone, without the file type that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(OnlyFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(AnswerStoreTest, ReplacingKeepsTheFilePrivate) {
    ASSERT_FALSE(StoreAnswer(SampleAnswer("https://a.example/w")));
    // Opens the file to other users first, so the check below fails if a replacement takes over
    // the old file's mode.
    ASSERT_EQ(::chmod(OnlyFile().c_str(), 0644), 0);
    ASSERT_FALSE(StoreAnswer(SampleAnswer("https://a.example/w", "<new/>")));
    struct stat info {};
    ASSERT_EQ(::stat(OnlyFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(LoadStoredAnswer("https://a.example/w")->body, "<new/>");
}

// A named way to spoil a stored file: the function gets the file's whole text and returns what is
// written in its place.
struct DamageCase {
    const char* name;
    std::function<std::string(const std::string&)> damage; // from the whole file's text
};

// WithParamInterface adds only the parameter, because the fixture already derives from a
// GoogleTest class and TestWithParam would bring in a second one.
class DamagedAnswerTest : public AnswerStoreTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedAnswerTest, IsIgnoredAndReplacedByTheNextAnswer) {
    const std::string url = "https://a.example/w";
    ASSERT_FALSE(StoreAnswer(SampleAnswer(url, "<weather temperature=\"5\"/>")));
    const fs::path file = OnlyFile();
    WriteFile(file, GetParam().damage(ReadFile(file)));

    // Damage counts as having no answer, and it must not block the address: the store that follows
    // has to succeed over the damaged file.
    EXPECT_FALSE(LoadStoredAnswer(url));
    ASSERT_FALSE(StoreAnswer(SampleAnswer(url, "<weather temperature=\"6\"/>")));
    const auto loaded = LoadStoredAnswer(url);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->body, "<weather temperature=\"6\"/>");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedAnswerTest,
    testing::Values(DamageCase{"CutShort",
                               [](const std::string& t) {
                                   return t.substr(0, t.size() - 3);
                               }},
                    DamageCase{"CutInItsLines",
                               [](const std::string& t) {
                                   return t.substr(0, 40);
                               }},
                    DamageCase{"Empty",
                               [](const std::string&) {
                                   return std::string();
                               }},
                    DamageCase{"BodyChanged",
                               [](const std::string& t) {
                                   std::string changed = t;
                                   // The index is that of the digit between the quotes, so "5"
                                   // becomes "9" and the length stays the same; comparing lengths
                                   // alone would miss this change.
                                   changed[changed.find("\"5\"") + 1] = '9';
                                   return changed;
                               }},
                    DamageCase{"Longer",
                               [](const std::string& t) {
                                   return t + "more";
                               }},
                    DamageCase{"OtherFormat",
                               [](const std::string& t) {
                                   std::string changed = t;
                                   // Only the first line is exchanged; everything after it stays
                                   // as it was stored.
                                   changed.replace(0, changed.find('\n'), "Breezel kept answer 9");
                                   return changed;
                               }},
                    DamageCase{"OtherAddress",
                               [](const std::string& t) {
                                   std::string changed = t;
                                   // Both names have 9 characters and the file keeps its name, so
                                   // only the address written inside tells that it belongs to
                                   // another request.
                                   changed.replace(changed.find("a.example"), 9, "b.example");
                                   return changed;
                               }},
                    DamageCase{"NumberUnreadable",
                               [](const std::string& t) {
                                   std::string changed = t;
                                   // Replaces the first digit of the time, so 1800000000 turns
                                   // into x800000000.
                                   changed.replace(changed.find("received 1"), 10, "received x");
                                   return changed;
                               }},
                    DamageCase{"Binary",
                               [](const std::string&) {
                                   // The length is given because the third of the four bytes is
                                   // null and would otherwise end the string.
                                   return std::string("\x1f\x8b\0\xff", 4);
                               }},
                    DamageCase{"TooLarge",
                               [](const std::string&) {
                                   return std::string(kStoredAnswerFileLimit + 1, 'x');
                               }}),
    [](const auto& info) { return info.param.name; });

TEST_F(AnswerStoreTest, AFolderInPlaceOfTheFileIsIgnored) {
    ASSERT_FALSE(StoreAnswer(SampleAnswer("https://a.example/w")));
    const fs::path file = OnlyFile();
    fs::remove(file);
    // The folder takes the very path the answer's file had, so both reading and replacing it meet
    // something that is not a file.
    fs::create_directory(file);
    EXPECT_FALSE(LoadStoredAnswer("https://a.example/w"));
    EXPECT_TRUE(StoreAnswer(SampleAnswer("https://a.example/w"))) << "reported, not thrown";
}

TEST_F(AnswerStoreTest, KeepsTheNewestSixteenAddresses) {
    // The loop includes its upper bound and so stores one address more than is kept, which makes
    // id 0 the one to go.
    for (std::size_t n = 0; n <= kStoredAnswersKept; ++n) {
        ASSERT_FALSE(StoreAnswer(SampleAnswer("https://a.example/w?id=" + std::to_string(n))));
        // Apart in time, so that "oldest" is plain whatever the file system's time grain.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(LoadStoredAnswer("https://a.example/w?id=0")) << "the oldest is dropped";
    for (std::size_t n = 1; n <= kStoredAnswersKept; ++n) {
        EXPECT_TRUE(LoadStoredAnswer("https://a.example/w?id=" + std::to_string(n))) << n;
    }
    // Counts the entries on disk, so a dropped answer must really be deleted and no extra file may
    // be left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder() / "cache"), fs::directory_iterator()),
              static_cast<long>(kStoredAnswersKept));
}

TEST_F(AnswerStoreTest, AnAnswerOverTheCapIsNotKept) {
    // Too large a body is not an error: the call reports success, yet nothing can be loaded
    // afterwards. The limit itself is still allowed, as the second store with exactly that many
    // bytes shows.
    ASSERT_FALSE(StoreAnswer(
        SampleAnswer("https://a.example/big", std::string(kStoredAnswerBodyLimit + 1, 'x'))));
    EXPECT_FALSE(LoadStoredAnswer("https://a.example/big"));
    ASSERT_FALSE(StoreAnswer(
        SampleAnswer("https://a.example/big", std::string(kStoredAnswerBodyLimit, 'x'))));
    EXPECT_TRUE(LoadStoredAnswer("https://a.example/big"));
}

TEST_F(AnswerStoreTest, ALineBreakInAValueIsRefused) {
    StoredAnswer answer = SampleAnswer("https://a.example/w");
    // Values are kept as lines of the file, so this tag would bring in a "length 0" line of its
    // own if it were written as it is.
    answer.etag = "\"a\"\nlength 0";
    EXPECT_EQ(StoreAnswer(answer), std::make_error_code(std::errc::invalid_argument));
    // The refusal leaves nothing behind that could be loaded for the address.
    EXPECT_FALSE(LoadStoredAnswer("https://a.example/w"));
}

} // namespace
