// Form captions from Local.ini: one section per form (its object name), one key per button,
// label, menu item, check box and group box (radio groups too), and one per item of a list
// box, of a combo box that is not editable and per column header of a table, and a "<name>Hint"
// key per widget that has a tool tip (the hint saying what a field is for); and the save
// side that writes every current text and caption, so that a translation starts from a
// complete file.
#pragma once

#include <string>
#include <string_view>

class QWidget;

// Tag of the labels that keep their design caption (the About window's links).
inline constexpr int kUntranslatedTag = -10;

// The caption stored under the section and key (at most 50 characters), or `current` when
// none of 2 or more characters is stored.
std::string LocalCaption(std::string_view current, std::string_view section, std::string_view key);

// A dialog's caption: the name, a blank (unless the name ends with one) and the version.
std::string DialogCaption(std::string_view name, std::string_view version);

// Sets the form's caption to DialogCaption(AppName, AppVersion) and replaces its components'
// captions and items from Local.ini.
void LocalizeForm(QWidget* form);

// Replaces the components' captions and items from Local.ini, leaving the form's own caption
// (the info window, whose caption names it to the desktop). Every label of the form shows its
// text as plain text.
void LocalizeCaptions(QWidget* form);

// Writes the captions and items of the form's components into Local.ini.
void SaveFormCaptions(QWidget* form);

// Writes the current process-wide text tables (not the version) into Local.ini.
void SaveDefaultTexts();
