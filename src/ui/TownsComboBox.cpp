// The towns combo box; see TownsComboBox.h.
#include "ui/TownsComboBox.h"

#include "towns/TownsList.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

constexpr int kItemHeight = 15;

QString EntryName(const QString& entry) {
    return QString::fromStdString(SplitTownEntry(entry.toStdString(), TownEntryName));
}

// TownsComboDrawItem: the whole row in the highlight colours when the item is selected and the
// list has the focus, otherwise in the window colours; the name part at the row's top-left
// corner without margin. The id is never shown.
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
                          EntryName(index.data(Qt::DisplayRole).toString()));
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

void SortTownEntries(QStringList& entries) {
    std::stable_sort(entries.begin(), entries.end(), LessIgnoringCase);
}

TTownsComboBox::TTownsComboBox(QWidget* parent)
    : QComboBox(parent), entries_(new QStringListModel(this)) {
    // A plain list of texts takes a whole towns list in one step.
    setModel(entries_);
    setItemDelegate(new TownsComboDrawItem(this));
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
    entries_->setStringList(entries);
    setCurrentIndex(-1);
}

QStringList TTownsComboBox::Entries() const {
    return entries_->stringList();
}

void TTownsComboBox::SelectEntry(const QString& entry) {
    setCurrentIndex(findText(entry, Qt::MatchFixedString));
}

void TTownsComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = EntryName(currentText());
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void TTownsComboBox::keyPressEvent(QKeyEvent* event) {
    if (!TypeToSearch(*event)) {
        QComboBox::keyPressEvent(event);
        return;
    }
    event->accept();
    showPopup();
}

bool TTownsComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::KeyPress &&
        TypeToSearch(static_cast<QKeyEvent&>(*event))) {
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

bool TTownsComboBox::TypeToSearch(const QKeyEvent& key) {
    const QString text = key.text();
    const bool backspace = key.key() == Qt::Key_Backspace;
    if (!backspace && (text.isEmpty() || !text.at(0).isPrint() ||
                       key.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier))) {
        return false;
    }
    if (!sinceLastKey_.isValid() || sinceLastKey_.hasExpired(searchResetInterval_)) {
        prefix_.clear();
    }
    sinceLastKey_.start();
    const QString typed =
        backspace ? prefix_.chopped(std::min<qsizetype>(1, prefix_.size())) : prefix_ + text;
    if (typed.isEmpty()) {
        prefix_.clear();
        return true;
    }
    for (int index = 0; index < count(); ++index) {
        if (EntryName(itemText(index)).startsWith(typed, Qt::CaseInsensitive)) {
            prefix_ = typed;
            if (index != currentIndex()) {
                setCurrentIndex(index);
                view()->setCurrentIndex(model()->index(index, modelColumn()));
                emit Change();
            }
            break;
        }
    }
    return true;
}
