// The towns combo box of the settings dialog. Its items are town entries ("Name@Id") kept in
// sorted order and shown, read out to screen readers and compared by their name part only.
// Typing drops the list down, keeps in it only the towns whose name holds what was typed
// (anywhere in the name) and selects the first, one that starts with it if there is one; the
// typed text starts anew after a pause.
#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QStringList>

class TownEntriesModel;

// Sorts town entries as the towns combo box shows them: without regard to letter case, entries
// equal but for case in code order.
void SortTownEntries(QStringList& entries);

class TTownsComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TTownsComboBox(QWidget* parent = nullptr);

    // Replaces the items with the entries, sorted without regard to letter case.
    void SetEntries(QStringList entries);
    // Replaces the items with entries already in SortTownEntries' order.
    void SetSortedEntries(const QStringList& entries);
    QStringList Entries() const;
    // The selected item's entry ("Name@Id"); empty when none is selected.
    QString CurrentEntry() const;
    // Selects the item equal to `entry`, letter case ignored; none when it is absent.
    void SelectEntry(const QString& entry);

    // Pause after which typing starts a new text (1000 ms unless set).
    void SetSearchResetInterval(int milliseconds) { searchResetInterval_ = milliseconds; }

    void hidePopup() override;

signals:
    // The user chose an item, by the list or by typing.
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Extends the typed text by the key's text, filters the list by it and selects the first
    // match; false when the key types nothing.
    bool TypeToSearch(const QKeyEvent& key);
    // Hides the rows whose name does not hold `typed` (none for an empty text).
    void FilterRows(const QString& typed);

    TownEntriesModel* entries_; // the items, owned by the box
    QString typed_;
    QElapsedTimer sinceLastKey_;
    int searchResetInterval_ = 1000;
};
