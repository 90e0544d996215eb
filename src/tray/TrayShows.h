// What the tray icon shows: the temperature, the current condition's picture, or both. Kept in
// Breezel.ini as [TRAY] SHOWS, by the index of these choices.
#pragma once

enum class TrayShows { Temperature, Condition, Both };

// The stored choice; a missing or unknown value reads as the temperature, as before the choice
// existed.
TrayShows StoredTrayShows();
void StoreTrayShows(TrayShows shows);
