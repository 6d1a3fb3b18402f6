#include "gui/DialogParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/TextConversion.h"

namespace gui {

QString IdName(const char* kind, int id) { return QString::fromLatin1(kind) + QString::number(id); }

QLabel* MakeLabel(QWidget* parent, int id, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(IdName("static", id));
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, int id, std::size_t maxLength, std::string_view ansi) {
    auto* edit = new QLineEdit(FromAnsi(ansi), parent);
    edit->setObjectName(IdName("edit", id));
    edit->setMaxLength(static_cast<int>(maxLength));
    return edit;
}

QPushButton* MakeButton(QWidget* parent, int id, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(IdName("button", id));
    button->setAutoDefault(false);
    return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, int id, const QString& text, bool checked) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(IdName("check", id));
    box->setChecked(checked);
    return box;
}

QGroupBox* MakeGroup(QWidget* parent, int id, const QString& title) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(IdName("group", id));
    return group;
}

QRadioButton* MakeRadio(QButtonGroup& group, QWidget* parent, int id, const QString& text) {
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(IdName("radio", id));
    group.addButton(radio, id);
    return radio;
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

}  // namespace gui
