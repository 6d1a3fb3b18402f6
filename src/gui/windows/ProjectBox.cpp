#include "gui/windows/ProjectBox.h"

#include <QCloseEvent>
#include <QListView>
#include <QMenuBar>
#include <QVBoxLayout>

#include "gui/chrome/TextConversion.h"
#include "gui/dialogs/DialogParts.h"
#include "projects/ProjectWindow.h"

namespace gui {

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

    auto* menuBar = new QMenuBar(this);
    QMenu* menu = menuBar->addMenu(FromAnsi(projects::kProjectMenuTitle));
    for (const platform::Control& control : projects::kProjectMenu) {
        QAction* action = menu->addAction(FromAnsi(control.text));
        int item = control.id;
        action->setObjectName(IdName("menu", item));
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

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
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

void ProjectBox::closeEvent(QCloseEvent* event) {
    Report(&Handlers::closed);
    event->accept();
}

// Escape closes the window as its close box does: the project closes with it.
void ProjectBox::reject() { close(); }

}  // namespace gui
