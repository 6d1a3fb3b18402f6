#include "gui/windows/ProjectBox.h"

#include <QCloseEvent>
#include <QListView>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/chrome/TextConversion.h"
#include "gui/dialogs/DialogParts.h"
#include "projects/ProjectWindow.h"

namespace gui {

namespace {

// The desktop's usual keys for the items that have one. Delete takes a reference out as
// Cut does, so a reference deleted by mistake can still be pasted back.
QList<QKeySequence> ItemKeys(projects::ProjectMenuItem item) {
    using Item = projects::ProjectMenuItem;
    switch (item) {
        case Item::CopyReference:
            return QKeySequence::keyBindings(QKeySequence::Copy);
        case Item::CutReference:
            return QKeySequence::keyBindings(QKeySequence::Cut) +
                   QKeySequence::keyBindings(QKeySequence::Delete);
        case Item::PasteReference:
            return QKeySequence::keyBindings(QKeySequence::Paste);
        default:
            return {};
    }
}

}  // namespace

void ProjectLinesModel::SetLines(std::vector<std::string> lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

int ProjectLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant ProjectLinesModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
    return FromAnsi(lines_[static_cast<std::size_t>(index.row())]);
}

ProjectBox::ProjectBox(QWidget* owner, Handlers handlers)
    : ModelessBox(owner, projects::kProjectWindowTitle.name, std::move(handlers)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setSizeGripEnabled(true);

    menuBar_ = new QMenuBar(this);
    // The title's first letter is its mnemonic: Alt+P opens the menu.
    menu_ = menuBar_->addMenu(QStringLiteral("&") + FromAnsi(projects::kProjectMenuTitle));
    for (const platform::Control& control : projects::kProjectMenu) {
        QAction* action = menu_->addAction(FromAnsi(control.text));
        int item = control.id;
        action->setObjectName(IdName("menu", item));
        action->setShortcuts(ItemKeys(static_cast<projects::ProjectMenuItem>(item)));
        connect(action, &QAction::triggered, this,
                [this, item] { Report(&Handlers::menuChosen, item, Selected()); });
    }

    list_ = new QListView(this);
    list_->setObjectName(IdName("list", projects::kProjectList.id));
    list_->setModel(&model_);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every line is one line of text: the view need not measure 32,767 of them.
    list_->setUniformItemSizes(true);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(list_, &QListView::doubleClicked, this,
            [this](const QModelIndex& index) { Report(&Handlers::lineOpened, long{index.row()}); });
    OpenOnReturn(*list_, [this] {
        if (long line = Selected(); line != projects::kNoSelection) Report(&Handlers::lineOpened, line);
    });
    // F10 opens the menu as in most desktop programs; Alt alone is the menu bar's own.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, &ProjectBox::OpenMenu);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar_);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(list_);
    // About the 245 x 169 dialog units of the window's template.
    resize(list_->fontMetrics().averageCharWidth() * 92, list_->fontMetrics().height() * 22);
}

void ProjectBox::SetLines(std::vector<std::string> lines) { model_.SetLines(std::move(lines)); }

long ProjectBox::Selected() const {
    QModelIndexList selected = list_->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? projects::kNoSelection : selected.front().row();
}

// Beside the main window, where it hides none of the reference being cited (it stays
// above its owner, so the user could not bring the boxes back to the front): to the
// right, else to the left; where neither side has room, at the screen's right edge,
// covering the far end of the boxes and none of their beginnings.
void ProjectBox::PlaceFirstTime() {
    const QWidget* owner = parentWidget();
    if (!owner || !owner->isVisible() || !owner->screen()) return;
    constexpr int kGap = 8;
    const QRect beside = owner->frameGeometry();
    const QRect screen = owner->screen()->availableGeometry();
    // Not shown yet, the window has no frame: it gets one like its owner's.
    const QSize size = this->size() + (beside.size() - owner->size());
    const int top = std::max(screen.top(), std::min(beside.top(), screen.bottom() + 1 - size.height()));
    int left = beside.right() + 1 + kGap;
    if (left + size.width() > screen.right() + 1) {
        const int onTheLeft = beside.left() - kGap - size.width();
        left = onTheLeft >= screen.left() ? onTheLeft : screen.right() + 1 - size.width();
    }
    move(std::max(left, screen.left()), top);
}

void ProjectBox::closeEvent(QCloseEvent* event) {
    Report(&Handlers::closed);
    event->accept();
}

void ProjectBox::OpenMenu() { menuBar_->setActiveAction(menu_->menuAction()); }

// Escape would close the project with the window, unasked: it does nothing here. The
// close box and Close Project close it.
void ProjectBox::reject() {}

}  // namespace gui
