// The towns combo box; see TownsComboBox.h.
#include "ui/TownsComboBox.h"

#include "towns/TownsList.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

constexpr int kItemHeight = 15;

QString EntryName(const QString& entry) {
    return QString::fromStdString(SplitTownEntry(entry.toStdString(), TownEntryName));
}

// TownsComboDrawItem: the whole row in the highlight colours when the item is selected and the
// list has the focus, otherwise in the window colours; the name at the row's top-left corner
// without margin.
class TownsComboDrawItem : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool highlighted = option.state.testFlag(QStyle::State_Selected) &&
                                 option.state.testFlag(QStyle::State_HasFocus);
        const QPalette& palette = option.palette;
        painter->fillRect(option.rect, highlighted ? palette.highlight() : palette.base());
        painter->setPen(highlighted ? palette.highlightedText().color() : palette.text().color());
        painter->setFont(option.font);
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
    }
};

bool LessIgnoringCase(const QString& a, const QString& b) {
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

} // namespace

// The town entries: each shown and read out by its name, the whole entry under Qt::UserRole.
class TownEntriesModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void SetEntries(const QStringList& entries) {
        beginResetModel();
        entries_ = entries;
        names_.clear();
        names_.reserve(entries.size());
        for (const QString& entry : entries) {
            names_ << EntryName(entry);
        }
        endResetModel();
    }
    const QStringList& Entries() const { return entries_; }
    const QStringList& Names() const { return names_; }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(entries_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= entries_.size()) {
            return {};
        }
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
        case Qt::AccessibleTextRole:
            return names_.at(index.row());
        case Qt::UserRole:
            return entries_.at(index.row());
        default:
            return {};
        }
    }

private:
    QStringList entries_;
    QStringList names_;
};

void SortTownEntries(QStringList& entries) {
    std::stable_sort(entries.begin(), entries.end(), LessIgnoringCase);
}

TTownsComboBox::TTownsComboBox(QWidget* parent)
    : QComboBox(parent), entries_(new TownEntriesModel(this)) {
    setModel(entries_);
    setItemDelegate(new TownsComboDrawItem(this));
    setMaxVisibleItems(20);
    // Towns lists run to thousands of entries; rows of one height keep the list quick.
    if (auto* list = qobject_cast<QListView*>(view())) {
        list->setUniformItemSizes(true);
    }
    // Keys typed while the list is dropped down go to the list's view; they search here too.
    view()->installEventFilter(this);
    connect(this, &QComboBox::activated, this, &TTownsComboBox::Change);
}

void TTownsComboBox::SetEntries(QStringList entries) {
    SortTownEntries(entries);
    SetSortedEntries(entries);
}

void TTownsComboBox::SetSortedEntries(const QStringList& entries) {
    entries_->SetEntries(entries);
    setCurrentIndex(-1);
}

QStringList TTownsComboBox::Entries() const {
    return entries_->Entries();
}

QString TTownsComboBox::CurrentEntry() const {
    return currentData(Qt::UserRole).toString();
}

void TTownsComboBox::SelectEntry(const QString& entry) {
    setCurrentIndex(findData(entry, Qt::UserRole, Qt::MatchFixedString));
}

void TTownsComboBox::hidePopup() {
    QComboBox::hidePopup();
    typed_.clear();
    FilterRows(QString());
}

void TTownsComboBox::keyPressEvent(QKeyEvent* event) {
    if (!TypeToSearch(*event)) {
        QComboBox::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!view()->isVisible()) {
        showPopup();
    }
}

bool TTownsComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::KeyPress &&
        TypeToSearch(static_cast<QKeyEvent&>(*event))) {
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void TTownsComboBox::FilterRows(const QString& typed) {
    auto* list = qobject_cast<QListView*>(view());
    if (list == nullptr) {
        return;
    }
    const QStringList& names = entries_->Names();
    for (int row = 0; row < names.size(); ++row) {
        const bool hidden = !typed.isEmpty() && !names.at(row).contains(typed, Qt::CaseInsensitive);
        if (list->isRowHidden(row) != hidden) {
            list->setRowHidden(row, hidden);
        }
    }
}

bool TTownsComboBox::TypeToSearch(const QKeyEvent& key) {
    const QString text = key.text();
    const bool backspace = key.key() == Qt::Key_Backspace;
    if (!backspace && (text.isEmpty() || !text.at(0).isPrint() ||
                       key.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier))) {
        return false;
    }
    if (!sinceLastKey_.isValid() || sinceLastKey_.hasExpired(searchResetInterval_)) {
        typed_.clear();
    }
    sinceLastKey_.start();
    const QString typed =
        backspace ? typed_.chopped(std::min<qsizetype>(1, typed_.size())) : typed_ + text;
    if (typed.isEmpty()) {
        typed_.clear();
        FilterRows(typed_);
        return true;
    }
    const QStringList& names = entries_->Names();
    // A town whose name starts with the text comes before one that only holds it.
    auto first = std::find_if(names.begin(), names.end(), [&typed](const QString& name) {
        return name.startsWith(typed, Qt::CaseInsensitive);
    });
    if (first == names.end()) {
        first = std::find_if(names.begin(), names.end(), [&typed](const QString& name) {
            return name.contains(typed, Qt::CaseInsensitive);
        });
    }
    if (first == names.end()) {
        return true; // nothing holds it: the text and the list stay as they were
    }
    typed_ = typed;
    FilterRows(typed_);
    const int index = static_cast<int>(first - names.begin());
    if (index != currentIndex()) {
        setCurrentIndex(index);
        view()->setCurrentIndex(model()->index(index, modelColumn()));
        emit Change();
    }
    return true;
}
