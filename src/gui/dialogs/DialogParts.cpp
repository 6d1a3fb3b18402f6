#include "gui/dialogs/DialogParts.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "gui/chrome/TextConversion.h"

namespace gui {

QString IdName(const char* kind, int id) { return QString::fromLatin1(kind) + QString::number(id); }

QLabel* MakeLabel(QWidget* parent, int id, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(IdName("static", id));
    return label;
}

QLabel* MakeLabel(QWidget* parent, platform::Control control) {
    return MakeLabel(parent, control.id, FromAnsi(control.text));
}

QLabel* MakeLabel(QWidget* parent, platform::Control control, std::string_view ansi) {
    return MakeLabel(parent, control.id, FromAnsi(ansi));
}

QLineEdit* MakeEdit(QWidget* parent, platform::EditControl control, std::string_view ansi) {
    auto* edit = new QLineEdit(FromAnsi(ansi), parent);
    edit->setObjectName(IdName("edit", control.id));
    edit->setMaxLength(static_cast<int>(control.maxLength));
    return edit;
}

QPushButton* MakeButton(QWidget* parent, platform::Control control) {
    auto* button = new QPushButton(FromAnsi(control.text), parent);
    button->setObjectName(IdName("button", control.id));
    // Return presses the button that has the focus, as on any desktop: Cancel with the
    // focus must not print or go. In a field, Return presses the dialog's default button.
    button->setAutoDefault(true);
    return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, platform::Control control, bool checked) {
    auto* box = new QCheckBox(FromAnsi(control.text), parent);
    box->setObjectName(IdName("check", control.id));
    box->setChecked(checked);
    return box;
}

QGroupBox* MakeGroup(QWidget* parent, platform::Control control) {
    auto* group = new QGroupBox(FromAnsi(control.text), parent);
    group->setObjectName(IdName("group", control.id));
    return group;
}

QRadioButton* MakeRadio(QButtonGroup& group, QWidget* parent, platform::Control control) {
    auto* radio = new QRadioButton(FromAnsi(control.text), parent);
    radio->setObjectName(IdName("radio", control.id));
    group.addButton(radio, control.id);
    return radio;
}

void FrameDialog(QDialog& dialog, std::initializer_list<QLayout*> rows) {
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    for (QLayout* row : rows) layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons, RowAlign align) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* button : buttons) row->addWidget(button);
    if (align == RowAlign::Centre) row->addStretch();
    return row;
}

int CheckedId(const QButtonGroup& group) {
    int id = group.checkedId();
    return id < 0 ? 0 : id;
}

void Check(QButtonGroup& group, int id) {
    if (QAbstractButton* button = group.button(id)) {
        button->setChecked(true);
        return;
    }
    group.setExclusive(false);
    for (QAbstractButton* button : group.buttons()) button->setChecked(false);
    group.setExclusive(true);
}

std::string EditText(const QLineEdit* edit) { return ToAnsi(edit->text()); }

void OpenOnReturn(QAbstractItemView& list, std::function<void()> open) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), &list, nullptr, nullptr, Qt::WidgetShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &list, open);
    }
}

namespace {

bool TakesTab(const QWidget& widget) { return (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus; }

bool HoldsTabStop(const QWidget& widget) {
    const auto children = widget.findChildren<QWidget*>();
    return std::any_of(children.begin(), children.end(),
                       [](const QWidget* child) { return TakesTab(*child); });
}

// The children of `parent` that Tab stops at, or that hold such stops, in reading order.
// A widget starts a new row unless its top lies above the middle of the row's first
// (top-most) widget, so a check box beside a taller button shares the button's row and
// a tall list shares the row of the buttons beside it.
std::vector<QWidget*> InReadingOrder(const QWidget& parent) {
    std::vector<QWidget*> stops;
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && !child->isHidden() && (TakesTab(*child) || HoldsTabStop(*child)))
            stops.push_back(child);
    std::stable_sort(stops.begin(), stops.end(),
                     [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    auto rowStart = stops.begin();
    while (rowStart != stops.end()) {
        const int rowMiddle = (*rowStart)->geometry().center().y();
        auto rowEnd =
            std::find_if(rowStart, stops.end(), [&](const QWidget* w) { return w->y() > rowMiddle; });
        std::stable_sort(rowStart, rowEnd,
                         [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        rowStart = rowEnd;
    }
    return stops;
}

void CollectTabStops(const QWidget& parent, std::vector<QWidget*>& chain) {
    for (QWidget* widget : InReadingOrder(parent)) {
        if (TakesTab(*widget))
            chain.push_back(widget);
        else
            CollectTabStops(*widget, chain);
    }
}

}  // namespace

void OrderTabsByPosition(QWidget& window) {
    std::vector<QWidget*> chain;
    CollectTabStops(window, chain);
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace gui
