// Dialog captions from Local.ini: one section per form (its object name), one key per
// button, label, menu item and check box, and one per list box item; and the save side that
// writes every current text and caption, so that a translation starts from a complete file.
#pragma once

#include <string>
#include <string_view>

class QWidget;

// Tag of the labels that keep their design caption (the About window's credits and links).
inline constexpr int kUntranslatedTag = -10;

// The caption stored under the section and key (at most 50 characters), or `current` when
// none of 2 or more characters is stored.
std::string LocalCaption(std::string_view current, std::string_view section, std::string_view key);

// Sets the form's caption to AppName + AppVersion and replaces its components' captions and
// list box items from Local.ini. Every label of the form shows its text as plain text.
void LocalizeForm(QWidget* form);

// Writes the captions and list box items of the form's components into Local.ini.
void SaveFormCaptions(QWidget* form);

// Writes the current process-wide text tables (not the version) into Local.ini.
void SaveDefaultTexts();
