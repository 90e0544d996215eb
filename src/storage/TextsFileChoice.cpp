// The choice of the texts file from the user's languages; see TextsFileChoice.h.
#include "storage/TextsFileChoice.h"

#include <algorithm>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// Letters, digits, "_" and "-" only: a language names a folder, never a path.
bool IsLanguageName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

// "de_AT.UTF-8@euro" gives "de_AT" and "de"; "C", "POSIX" and "" give nothing.
void AddLocale(std::string_view locale, std::vector<std::string>& languages) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (!IsLanguageName(locale) || locale == "C" || locale == "POSIX") {
        return;
    }
    auto add = [&languages](std::string_view language) {
        if (std::find(languages.begin(), languages.end(), language) == languages.end()) {
            languages.emplace_back(language);
        }
    };
    add(locale);
    if (const auto territory = locale.find('_'); territory != std::string_view::npos) {
        add(locale.substr(0, territory));
    }
}

} // namespace

std::vector<std::string> PreferredLanguages(const LocaleVariables& variables) {
    std::string_view locale = "C";
    for (const std::string* variable : {&variables.lcAll, &variables.lcMessages, &variables.lang}) {
        if (!variable->empty()) {
            locale = *variable;
            break;
        }
    }
    // As gettext does: under the C locale LANGUAGE is ignored, so that a program run with
    // LC_ALL=C speaks its built-in language whatever LANGUAGE says.
    if (locale == "C" || locale == "POSIX") {
        return {};
    }
    std::vector<std::string> languages;
    std::string_view list = variables.language;
    while (!list.empty()) {
        const auto colon = list.find(':');
        AddLocale(list.substr(0, colon), languages);
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    AddLocale(locale, languages);
    return languages;
}

fs::path ChooseTextsFile(const fs::path& appFolder, const fs::path& installedData,
                         const std::vector<std::string>& languages,
                         const std::function<bool(const fs::path&)>& usable) {
    const fs::path own = appFolder / "Local.ini";
    if (usable(own)) {
        return own;
    }
    std::vector<std::string> wanted = languages;
    wanted.emplace_back(kFallbackLanguage);
    for (const std::string& language : wanted) {
        for (const fs::path& folder : {appFolder, installedData}) {
            const fs::path translation = folder / "translations" / language / "Local.ini";
            if (usable(translation)) {
                return translation;
            }
        }
    }
    return own;
}
