// The towns-list fetch thread: its body on the worker, its steps on the main thread.
#include "app/GetTownListThreadUnit.h"

#include "app/AppState.h"
#include "app/MainUnit.h"
#include "net/UserProxyDownload.h"
#include "storage/ProfileFile.h"
#include "storage/TextLines.h"
#include "towns/TownsList.h"
#include "ui/CustUnit.h"

TGetTownsListThread::TGetTownsListThread(TMainForm* form) : TFetchThread(form), form_(form) {}

void TGetTownsListThread::Execute() {
    Synchronize([this] { BeginTownsFetch(); });
    const std::string url = ReadProfileValue("STATIONS", "QUERY", "");
    // Kept partial, so that the dialog's progress display can count the towns as they arrive.
    DownloadResult result = DownloadWithUserProxy(url, true);
    townsDocument_ = std::move(result.text);
    townsStatus_ = result.status;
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
    if (CustForm != nullptr && CustForm->isVisible()) {
        UpdateTownsControls();
    } else if (townsStatus_ == StatusOk) {
        SaveFetchedTowns();
    }
}

void TGetTownsListThread::UpdateTownsControls() {
    CustForm->FillTownsCombo(townsDocument_, townsStatus_);
}

void TGetTownsListThread::SaveFetchedTowns() {
    SaveTownsList(SplitLines(ParseTownsList(townsDocument_)));
}
