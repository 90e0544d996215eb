// TGetTownsListThread: downloads a profile's towns list on a thread of its own and reads it
// there, so that the main thread only receives the finished, sorted list. The list goes to the
// open settings dialog or, with the dialog closed or showing another profile, straight into
// the profile the download started for. The download always asks the service, with the
// validators of the answer kept for the same query (see DownloadPolitely).
#pragma once

#include "app/FetchThread.h"
#include "towns/TownsList.h"

#include <QStringList>
#include <cstdint>
#include <string>

class TMainForm;

class TGetTownsListThread : public TFetchThread {
    Q_OBJECT
public:
    // Created by TMainForm::StartTownsFetch on the main thread, which takes the current
    // profile's name, towns query and towns-list form here; deletes itself after it has
    // finished. With a search text the query's "@query@" gets that text and the towns found
    // join the list instead of replacing it.
    TGetTownsListThread(TMainForm* form, const std::string& search);

    // The download's fetch status, once the download has ended: its own failure, or how
    // reading the list went (no town, too many towns).
    int32_t TownsStatus() const { return townsStatus_; }

protected:
    void Execute() override;

private:
    void BeginTownsFetch();
    void ShowTownsStatus();
    // Decides on the main thread where the list goes, so that a dialog closed and freed
    // meanwhile is never used.
    void HandOverTowns();
    void SaveFetchedTowns();

    TMainForm* form_; // used only inside the steps, which run only while the form exists
    const std::string profile_;
    const bool search_;
    const std::string query_;
    const TownsListForm listForm_;
    // Written by this thread outside the steps, read on the main thread only inside them and
    // after the thread has finished.
    QStringList towns_; // sorted as the towns combo box shows them; a search's in found order
    int32_t townsStatus_ = -1;
};
