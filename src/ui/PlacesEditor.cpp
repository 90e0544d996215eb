// The places list of the Region page; see PlacesEditor.h.
#include "ui/PlacesEditor.h"

#include "storage/Global.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

void PlacesEditor::Load() {
    places_ = ReadPlaces();
    const QSignalBlocker quiet(controls_.list);
    controls_.list->clear();
    for (const Place& place : places_) {
        auto* item = new QListWidgetItem(QString::fromStdString(place.townName), controls_.list);
        item->setToolTip(QString::fromStdString(place.profile));
    }
    UpdateButtons();
}

void PlacesEditor::AddCurrentTown() {
    const Place current{CurrentProfile(), TownName(), TownNum()};
    if (current.townNum.empty() || current.profile.empty() || places_.size() >= kMaxPlaces ||
        FindPlace(places_, current.profile, current.townNum) >= 0) {
        return;
    }
    std::vector<Place> places = places_;
    places.push_back(current);
    StoreAndShow(std::move(places), static_cast<int>(places_.size()));
}

void PlacesEditor::RemoveSelected() {
    const int row = controls_.list->currentRow();
    if (row < 0 || row >= static_cast<int>(places_.size())) {
        return;
    }
    std::vector<Place> places = places_;
    places.erase(places.begin() + row);
    StoreAndShow(std::move(places), std::min(row, static_cast<int>(places_.size()) - 2));
}

void PlacesEditor::MoveSelected(int step) {
    const int row = controls_.list->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= static_cast<int>(places_.size())) {
        return;
    }
    std::vector<Place> places = places_;
    std::swap(places[static_cast<std::size_t>(row)], places[static_cast<std::size_t>(target)]);
    StoreAndShow(std::move(places), target);
}

void PlacesEditor::StoreAndShow(std::vector<Place> places, int selected) {
    // Shown only once stored: a failed write leaves the list as it was.
    WritePlaces(places);
    Load();
    controls_.list->setCurrentRow(selected);
    UpdateButtons();
}

void PlacesEditor::UpdateButtons() {
    const int row = controls_.list->currentRow();
    const bool known = FindPlace(places_, CurrentProfile(), TownNum()) >= 0;
    controls_.add->setEnabled(!TownNum().empty() && !CurrentProfile().empty() && !known &&
                              places_.size() < kMaxPlaces);
    controls_.remove->setEnabled(row >= 0);
    controls_.up->setEnabled(row > 0);
    controls_.down->setEnabled(row >= 0 && row + 1 < controls_.list->count());
}
