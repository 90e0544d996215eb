// The Region page's list of the user's places: "Add to places" keeps the current town with its
// profile, a place can be removed or moved; every change is stored at once.
#pragma once

#include "storage/Places.h"

#include <vector>

class QListWidget;
class QPushButton;

class PlacesEditor {
public:
    struct Controls {
        QListWidget* list;
        QPushButton* add;
        QPushButton* remove;
        QPushButton* up;
        QPushButton* down;
    };
    explicit PlacesEditor(Controls controls) : controls_(controls) {}

    // Reads the stored places into the list.
    void Load();
    // Adds the current profile's current town unless it is kept already or ten are kept.
    void AddCurrentTown();
    void RemoveSelected();
    // Moves the selected place one row up (-1) or down (+1).
    void MoveSelected(int step);
    // Add only for a town not yet kept while fewer than ten are; the others for a selection.
    void UpdateButtons();

private:
    // Stores the places, then shows them as stored with the row `selected` chosen.
    void StoreAndShow(std::vector<Place> places, int selected);

    Controls controls_;
    std::vector<Place> places_;
};
