// TGetTownsListThread: downloads the current profile's towns list on a thread of its own. The
// list goes to the open settings dialog or, with the dialog closed, into the profile.
#pragma once

#include "app/FetchThread.h"

#include <cstdint>
#include <string>

class TMainForm;

class TGetTownsListThread : public TFetchThread {
    Q_OBJECT
public:
    // Created by TMainForm::StartTownsFetch; deletes itself after it has finished.
    explicit TGetTownsListThread(TMainForm* form);

    // The download's fetch status, once the download has ended.
    int32_t TownsStatus() const { return townsStatus_; }

protected:
    void Execute() override;

private:
    void BeginTownsFetch();
    void ShowTownsStatus();
    // Decides on the main thread where the list goes, so that a dialog closed and freed
    // meanwhile is never used.
    void HandOverTowns();
    void UpdateTownsControls();
    void SaveFetchedTowns();

    TMainForm* form_; // used only inside the steps, which run only while the form exists
    // Written by this thread outside the steps, read on the main thread only inside them and
    // after the thread has finished.
    std::string townsDocument_;
    int32_t townsStatus_ = -1;
};
