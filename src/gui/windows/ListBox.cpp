#include "gui/windows/ListBox.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "chrome/Toolbar.h"
#include "gui/chrome/ChromeResources.h"
#include "gui/chrome/TextConversion.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/windows/MainWindow.h"
#include "projects/ListViewLines.h"

namespace gui {

namespace {

using projects::ListMenuItem;

// The list scrolls sideways this far, so long titles can be read to their end.
constexpr int kHorizontalExtent = 1000;

}  // namespace

void ListLinesModel::SetLines(const std::vector<platform::ListLine>& lines) {
    beginResetModel();
    lines_ = lines;
    endResetModel();
}

int ListLinesModel::FirstRowStartingWith(const QString& prefix) const {
    std::optional<std::size_t> row = projects::FirstLineStartingWith(lines_, ToAnsi(prefix));
    return row ? static_cast<int>(*row) : -1;
}

int ListLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

// Only the lines on the screen are converted, so the largest database opens at once.
QVariant ListLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole) {
        // A title typed on several lines still takes one line of the list.
        QString text = FromAnsi(lines_[static_cast<std::size_t>(index.row())].text);
        return text.replace(QChar('\n'), QChar(' ')).replace(QChar('\r'), QChar(' '));
    }
    if (role == Qt::SizeHintRole && itemSize_.isValid()) return itemSize_;
    return {};
}

void ListLinesView::keyboardSearch(const QString& search) {
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - lastKey_ > QApplication::keyboardInputInterval()) typed_.clear();
    lastKey_ = now;
    typed_ += search;
    auto* lines = static_cast<ListLinesModel*>(model());
    int row = lines->FirstRowStartingWith(typed_);
    if (row < 0) return;
    QModelIndex index = lines->index(row);
    setCurrentIndex(index);
    scrollTo(index);
}

ListBox::ListBox(QWidget* owner, Handlers handlers)
    : ModelessBox(owner, projects::kListWindowName, std::move(handlers)) {
    // A top-level window of its own, owned by the main window: it can be minimised
    // (showing its icon) and stays above other programs' windows while asked to.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(guichrome::IconPath(projects::kListWindowIcon)));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(chrome::DialogUnitsToPixelsX(10), chrome::DialogUnitsToPixelsY(9),
                               chrome::DialogUnitsToPixelsX(11), chrome::DialogUnitsToPixelsY(9));
    BuildMenu(layout);

    list_ = new ListLinesView(this);
    list_->setObjectName(IdName("list", projects::kListBoxId));
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    model_.SetItemSize(QSize(kHorizontalExtent, list_->fontMetrics().height() + 2));
    list_->setModel(&model_);
    list_->setMinimumSize(chrome::DialogUnitsToPixelsX(292), chrome::DialogUnitsToPixelsY(90));
    layout->addWidget(list_);
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListBox::SelectionChanged);
    connect(list_, &QAbstractItemView::doubleClicked, this, [this] { Report(&Handlers::doubleClicked); });
    OpenOnReturn(*list_, [this] { Report(&Handlers::doubleClicked); });

    resize(chrome::DialogUnitsToPixelsX(313), chrome::DialogUnitsToPixelsY(114));
    move(chrome::DialogUnitsToPixelsX(47), chrome::DialogUnitsToPixelsY(224));
}

void ListBox::BuildMenu(QLayout* layout) {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QString::fromLatin1(projects::kListMenuName));
    QMenu* menu = bar->addMenu(FromAnsi(projects::kListMenuTitle));
    menu->setObjectName(QStringLiteral("popup0"));
    for (const projects::ListMenuEntry& entry : projects::kListMenu) {
        if (!entry.item) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(FromAnsi(entry.text));
        ListMenuItem item = *entry.item;
        action->setObjectName(IdName("menu", static_cast<int>(item)));
        action->setCheckable(item == ListMenuItem::StayOnTop);
        // An item that does a main window's command answers to that command's key:
        // Ctrl+E exports the reference from the list as from the main window.
        if (std::optional<int> command = projects::MainCommandOf(item))
            if (auto* main = qobject_cast<MainWindow*>(parentWidget()))
                if (QAction* same = main->ActionFor(static_cast<shell::Command>(*command)))
                    action->setShortcuts(same->shortcuts());
        // Qt has already turned the check mark over; the program sets it from what it
        // decided, so it is turned back until then.
        connect(action, &QAction::triggered, this, [this, action, item] {
            if (action->isCheckable()) action->setChecked(!action->isChecked());
            Report(&Handlers::menuChosen, item);
        });
        actions_.emplace_back(item, action);
    }
    layout->setMenuBar(bar);
}

QAction* ListBox::MenuAction(ListMenuItem item) const {
    for (const auto& [known, action] : actions_)
        if (known == item) return action;
    return nullptr;
}

void ListBox::Fill(const QString& caption, const std::vector<platform::ListLine>& lines) {
    setWindowTitle(caption);
    QSignalBlocker quiet(list_->selectionModel());
    model_.SetLines(lines);
}

void ListBox::SetStayOnTop(bool onTop) {
    if (QAction* action = MenuAction(ListMenuItem::StayOnTop)) action->setChecked(onTop);
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
    // Changing a window's flags takes it off the screen; it comes back where it was.
    bool shown = isVisible();
    QRect place = geometry();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown) {
        setGeometry(place);
        show();
    }
}

void ListBox::SelectionChanged() {
    QModelIndexList selected = list_->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return;
    Report(&Handlers::selected, model_.RecordAt(selected.front().row()));
}

// Escape: the program closes the window, as it does for the Close item.
void ListBox::reject() { Report(&Handlers::closeRequested); }

void ListBox::closeEvent(QCloseEvent* event) {
    event->ignore();
    Report(&Handlers::closeRequested);
}

}  // namespace gui
