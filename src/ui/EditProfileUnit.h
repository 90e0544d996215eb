// TEditProfileForm: the profile editor. Creates and edits weather profiles, and tries the
// typed query and tags out against the service without saving them.
#pragma once

#include "extract/WeatherAnswer.h"
#include "storage/ProfileFile.h"
#include "ui/ProfileValues.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class TForecastPage;

namespace Ui {
class TEditProfileForm;
}

class TEditProfileForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditProfileForm(QWidget* owner);
    ~TEditProfileForm() override;

    // "Edit...": the profile to edit; its name is shown and cannot be changed. Without it the
    // editor makes a new profile, starting from NewProfileTemplate() or, at the user's choice,
    // from a copy of the current profile.
    void FixProfileName(const QString& name);

    // Every value that OK writes, in the order it writes them, from the fields as they stand.
    std::vector<EditedProfileValue> EditedValues() const;

signals:
    // A Try download ended and its result is shown.
    void TryFinished();

protected:
    void showEvent(QShowEvent* event) override;                 // FormShow
    void keyPressEvent(QKeyEvent* event) override;              // Escape does not close
    bool eventFilter(QObject* watched, QEvent* event) override; // list and picker keys

private:
    void FormShow();
    void LoadFields(const ProfileValueReader& read);
    // The size that shows the tallest page whole.
    QSize WantedSize() const;
    // One caption width for every page, so that the fields stand in the same place on each;
    // a caption without a hint of its own shows its field's.
    void ArrangeCaptions();
    QList<QWidget*> Pages() const;
    void OKButtonClick();
    void CustListBoxClick();
    void TurnPage(int step);
    void FormatTownsListComboChange();
    bool UpdatesListBoxKeyDown(int key);
    // The update-times list's Insert and Delete, also behind its Add and Remove buttons.
    void AddUpdateTime();
    void RemoveUpdateTime();
    // The cloudiness table's Insert and Ctrl+Delete, also behind its Add and Remove buttons.
    void AddCloudinessRow();
    void RemoveCloudinessRow();
    void PickerChange();
    // Places the picker over the selected update time while that entry is wholly visible.
    void PlacePicker();
    QString PickerFormat() const;
    void ShowProfileNameRefused();
    void TryButtonClick();
    // The status of a Try download and, after a successful one, what each typed tag reads.
    void ShowTryResult(int32_t status, const std::optional<WeatherAnswer>& answer,
                       const ProfileValueReader& typed);
    // The forecast page's Try: its own query (or the weather query) read with the typed keys.
    void ForecastTryClick();
    // Runs `work` on a worker thread, then `done` on the main thread unless the form has gone;
    // `button` is disabled meanwhile. An error `work` raises is shown in place of `done`.
    void RunTry(QPushButton* button, std::function<void()> work, std::function<void()> done,
                QLabel* errorLabel);
    // The typed values as a profile reader that outlives the form.
    ProfileValueReader TypedValues() const;

    std::unique_ptr<Ui::TEditProfileForm> ui_;
    TForecastPage* forecastPage_ = nullptr;
};

// The openers of the settings dialog's "New..." and "Edit..." buttons: run the editor
// modally over `owner` and free it. "New..." starts from the current profile's values with an
// empty name; "Edit..." edits the profile `name`. True when the editor saved.
bool RunNewProfileEditor(QWidget* owner);
bool RunEditProfileEditor(QWidget* owner, const QString& name);
