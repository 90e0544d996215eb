// The towns-list fetch thread: its body on the worker, its steps on the main thread.
#include "app/GetTownListThreadUnit.h"

#include "app/AppState.h"
#include "app/MainUnit.h"
#include "net/FetchStatus.h"
#include "net/PoliteDownload.h"
#include "net/SearchQuery.h"
#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "towns/TownsMerge.h"
#include "ui/CustUnit.h"
#include "ui/TownsComboBox.h"

#include <vector>

TGetTownsListThread::TGetTownsListThread(TMainForm* form, const std::string& search)
    : TFetchThread(form), form_(form), profile_(CurrentProfile()), search_(!search.empty()),
      query_(SearchQuery(ReadProfileValue("STATIONS", "QUERY", ""), search)),
      listForm_(ReadTownsListForm()) {}

void TGetTownsListThread::Execute() {
    Synchronize([this] { BeginTownsFetch(); });
    // Kept partial, so that the dialog's progress display can count the towns as they arrive.
    // The user asked: the service is always asked, with the validators of the answer kept for
    // the same query, and a 304 gives that answer again.
    PoliteAnswer download = DownloadPolitely(query_, FetchReason::Asked, true);
    townsStatus_ = download.status;
    if (townsStatus_ == StatusOk) {
        TownsListResult list = ReadTownsList(download.answer.body, listForm_);
        // Only an answer that lists towns is kept.
        if (list.status == StatusOk) {
            Keep(download);
        }
        download.answer.body.clear();
        download.answer.body.shrink_to_fit();
        townsStatus_ = list.status;
        towns_.reserve(static_cast<qsizetype>(list.towns.size()));
        for (const std::string& town : list.towns) {
            towns_ << QString::fromStdString(town);
        }
        if (!search_) {
            SortTownEntries(towns_);
        }
    }
    Synchronize([this] { ShowTownsStatus(); });
    Synchronize([this] { HandOverTowns(); });
}

void TGetTownsListThread::BeginTownsFetch() {
    form_->BeginTownsFetch();
}

void TGetTownsListThread::ShowTownsStatus() {
    form_->SetStatus(townsStatus_);
}

void TGetTownsListThread::HandOverTowns() {
    const bool dialogShown = CustForm != nullptr && CustForm->isVisible();
    if (dialogShown && CurrentProfile() == profile_) {
        if (search_) {
            CustForm->AddFoundTowns(towns_, townsStatus_);
        } else {
            CustForm->FillTownsCombo(towns_, townsStatus_);
        }
        return;
    }
    if (townsStatus_ == StatusOk) {
        SaveFetchedTowns();
    }
    if (dialogShown) {
        CustForm->EnableTownsControls();
    }
}

// Into the profile the download started for, whichever is current now; when that profile is
// gone the list is dropped.
// A search's towns join the stored ones, while that profile is still the current one (the
// towns of another profile are not at hand).
void TGetTownsListThread::SaveFetchedTowns() {
    std::vector<std::string> towns;
    towns.reserve(static_cast<std::size_t>(towns_.size()));
    for (const QString& town : towns_) {
        towns.push_back(town.toStdString());
    }
    if (!search_) {
        SaveProfileTownsList(profile_, towns);
    } else if (CurrentProfile() == profile_) {
        std::vector<std::string> stored;
        LoadTownsList(stored);
        SaveTownsList(MergeFoundTowns(stored, towns));
    }
}
