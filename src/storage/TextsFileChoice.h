// Which texts file the applet reads: the user's own Local.ini in the applet's folder, else the
// shipped translation for the first of the user's languages that has one, else English.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The locale variables of the environment that name the user's languages.
struct LocaleVariables {
    std::string language;   // LANGUAGE: a colon-separated list of languages
    std::string lcAll;      // LC_ALL
    std::string lcMessages; // LC_MESSAGES
    std::string lang;       // LANG
};

// The user's languages, most wanted first, in the order gettext consults them: each entry of
// LANGUAGE, then the locale of the first of LC_ALL, LC_MESSAGES and LANG that is set. Each
// locale gives its language with territory, then the language alone ("de_AT.UTF-8@euro" gives
// "de_AT", then "de"); "C" and "POSIX" name no language; no language appears twice. When that
// locale is "C" or "POSIX", or none is set, LANGUAGE is ignored too and there is none.
std::vector<std::string> PreferredLanguages(const LocaleVariables& variables);

// The language of the translation used when none of the user's languages has one.
inline constexpr char kFallbackLanguage[] = "en";

// The texts file: `appFolder`/Local.ini when there is one; otherwise
// translations/<language>/Local.ini for the first of `languages` (then English) that one of
// the folders holds, the applet's folder before the installed data; otherwise
// `appFolder`/Local.ini all the same (missing or unusable, so the built-in texts stay).
// `usable` says whether a path names a texts file that can be read.
std::filesystem::path
ChooseTextsFile(const std::filesystem::path& appFolder, const std::filesystem::path& installedData,
                const std::vector<std::string>& languages,
                const std::function<bool(const std::filesystem::path&)>& usable);
