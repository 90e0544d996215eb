// Starting the applet at log-in through the XDG autostart entry
// <UserConfigHome>/autostart/Breezel.desktop: $XDG_CONFIG_HOME, or ~/.config when the variable
// is unset or not an absolute path.
#pragma once

#include <QString>

QString AutoStartEntryPath();

// The Exec value that runs `executable` without arguments: the path quoted and escaped by
// the desktop-entry rules, so that blanks, quotes, "$", "`", "\" and "%" survive.
QString DesktopExecValue(const QString& executable);

// True when the entry exists and the program its Exec runs is exactly `executable`.
bool AutoStartRunsExecutable(const QString& executable);

// Writes the entry for `executable`, replacing any other; false when it cannot be written.
bool WriteAutoStartEntry(const QString& executable);
// Removes the entry; false when one exists and cannot be removed.
bool RemoveAutoStartEntry();
