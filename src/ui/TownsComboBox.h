// The towns combo box of the settings dialog. Its items are town entries ("Name@Id") kept in
// sorted order and shown by their name part only. Typing drops the list down and selects the
// first town whose name starts with what was typed; the typed prefix starts anew after a pause.
#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QStringList>

class QStringListModel;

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
    // Selects the item equal to `entry`, letter case ignored; none when it is absent.
    void SelectEntry(const QString& entry);

    // Pause after which typing starts a new prefix (1000 ms unless set).
    void SetSearchResetInterval(int milliseconds) { searchResetInterval_ = milliseconds; }

signals:
    // The user chose an item, by the list or by typing.
    void Change();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Extends the typed prefix by the key's text and selects the first match; false when the
    // key types nothing.
    bool TypeToSearch(const QKeyEvent& key);

    QStringListModel* entries_; // the items, owned by the box
    QString prefix_;
    QElapsedTimer sinceLastKey_;
    int searchResetInterval_ = 1000;
};
