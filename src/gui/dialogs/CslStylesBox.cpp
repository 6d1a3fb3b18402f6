#include "gui/dialogs/CslStylesBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/chrome/TextConversion.h"
#include "gui/dialogs/DialogParts.h"
#include "record/AnsiText.h"

namespace gui {
namespace {

const csl::StyleInfo* StyleOf(const QListWidgetItem* item) {
    return reinterpret_cast<const csl::StyleInfo*>(item->data(Qt::UserRole).value<quintptr>());
}

}  // namespace

CslStylesBox::CslStylesBox(Logic& logic, QWidget* parent)
    : DialogWindow(logic, parent, Look::Plain), logic_(logic) {
    auto* search = MakeEdit(this, Logic::kSearch);
    list_ = new QListWidget(this);
    list_->setObjectName(IdName("list", Logic::kList.id));
    list_->setUniformItemSizes(true);
    list_->setMinimumSize(520, 360);
    count_ = MakeLabel(this, Logic::kCount, logic.CountText());
    auto* ok = MakeButton(this, platform::kOkButton);
    ok->setDefault(true);
    auto* cancel = MakeButton(this, platform::kCancelButton);

    // The list follows every keystroke.
    connect(search, &QLineEdit::textChanged, this, [this, search] {
        Forward([this, search] { logic_.Search(EditText(search)); });
        ShowList();
    });
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        Forward([this, item] { logic_.SetChosen(*StyleOf(item), item->checkState() == Qt::Checked); });
    });
    OnClick(ok, [&logic] { logic.Ok(); });
    CancelOn(cancel);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(MakeLabel(this, Logic::kSearchLabel));
    searchRow->addWidget(search, 1);
    auto* listRow = new QVBoxLayout;
    listRow->addWidget(list_);
    listRow->addWidget(count_);
    FrameDialog(*this, {searchRow, listRow, ButtonRow({ok, cancel})});
    ShowList();
    search->setFocus();
}

void CslStylesBox::ShowList() {
    QSignalBlocker quiet(list_);
    list_->setUpdatesEnabled(false);
    list_->clear();
    for (const csl::StyleInfo* style : logic_.Shown()) {
        auto* item = new QListWidgetItem(FromAnsi(record::Utf8ToAnsi(style->title)), list_);
        item->setToolTip(QString::fromStdString(style->id));
        item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(style)));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(logic_.IsChosen(*style) ? Qt::Checked : Qt::Unchecked);
    }
    list_->setUpdatesEnabled(true);
    count_->setText(FromAnsi(logic_.CountText()));
}

}  // namespace gui
