// The profile editor's "Forecast" page: the [FORECAST] keys in fields, and what Try found.
#pragma once

#include "extract/ShownForecast.h"
#include "storage/ProfileFile.h"

#include <QFrame>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TForecastPage : public QFrame {
    Q_OBJECT
public:
    // The page as a child of `parent` (the editor's pages), shown for list row `page`.
    TForecastPage(QWidget* parent, int page);

    // Fills the fields from the profile; missing keys leave them empty (Days: 3).
    void Load(const ProfileValueReader& profile);
    // Each key the page writes, with its field's value, through `add(section, key, value)`.
    void AddValues(
        const std::function<void(std::string_view, std::string_view, std::string)>& add) const;
    // The URL Try downloads: the forecast's own query, or `weatherQuery` when it has none.
    std::string TryUrl(const std::string& weatherQuery) const;
    // A Try's status (a message above 0) and the rows it found, one line each.
    void ShowTryResult(int32_t status, const std::vector<ShownForecastDay>& days);

    QPushButton* TryButton() const { return tryButton_; }
    QLabel* ResultLabel() const { return result_; }

private:
    // A row of the grid: the caption `captionName` and the field across `columns` columns, with
    // the hint that says what the field is for (the editor shows it on the caption too).
    void AddRow(QWidget* field, const char* captionName, const char* caption, const char* hint,
                int columns);
    QLineEdit* AddEdit(const char* name, const char* caption, const char* hint, int columns);
    QComboBox* AddCombo(const char* name, const char* caption, const char* hint,
                        const QStringList& items);

    QGridLayout* grid_;
    QPushButton* tryButton_;
    QLineEdit* query_;
    QComboBox* format_;
    QComboBox* shape_;
    QLineEdit* list_;
    QLineEdit* time_;
    QLineEdit* end_;
    QComboBox* zone_;
    QSpinBox* days_;
    QLineEdit* temperature_;
    QLineEdit* high_;
    QLineEdit* low_;
    QLineEdit* code_;
    QComboBox* measure_;
    QLineEdit* precipitation_;
    QComboBox* precipitationUnit_;
    QLineEdit* probability_;
    QLabel* result_;
};
