#include "gui/FindBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/DialogParts.h"

namespace gui {

namespace {

QGroupBox* OperatorsLegend(QWidget* parent) {
    auto* group = MakeGroup(parent, static_cast<int>(search::FindControl::OperatorsGroup), QString());
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("Logical Operators:"), group));
    // A label shows "&" as it is: the ampersand, six blanks, And.
    for (const char* line : {"&      And", "|       Or", "!       Not"}) {
        auto* label = new QLabel(QString::fromLatin1(line), group);
        label->setIndent(14);
        layout->addWidget(label);
    }
    return group;
}

}  // namespace

FindBox::FindBox(search::FindDialog& logic, QWidget* parent) : BoundDialog(logic, parent) {
    using search::FindControl;
    setObjectName(QStringLiteral("FINDDLG"));
    setWindowTitle(QString::fromLatin1(search::kFindCaption));

    auto* expression = MakeEdit(this, static_cast<int>(FindControl::Expression), search::kMaxExpressionLength,
                                logic.Expression());
    expression->setMinimumWidth(expression->fontMetrics().averageCharWidth() * 60);
    if (logic.SelectsOnOpen()) {
        // The edit clamps the anchor to the text, as the original control does.
        int anchor =
            std::min<int>(search::FindDialog::kSelectionAnchor, static_cast<int>(expression->text().size()));
        expression->setSelection(anchor, search::FindDialog::kSelectionCaret - anchor);
    }
    auto* caseSensitive = MakeCheckBox(this, static_cast<int>(FindControl::CaseSensitive),
                                       QStringLiteral("Case Sensitive"), logic.CaseSensitive());
    auto* searchAbstract = MakeCheckBox(this, static_cast<int>(FindControl::SearchAbstract),
                                        QStringLiteral("Search Abstract"), logic.SearchAbstract());
    auto* find = MakeButton(this, static_cast<int>(FindControl::FindButton), QStringLiteral("Find"));
    find->setDefault(true);
    auto* cancel = MakeButton(this, static_cast<int>(FindControl::CancelButton), QStringLiteral("Cancel"));
    connect(find, &QPushButton::clicked, this, [=, this, &logic] {
        logic.SetExpression(EditText(expression));
        logic.SetCaseSensitive(caseSensitive->isChecked());
        logic.SetSearchAbstract(searchAbstract->isChecked());
        Forward([&logic] { logic.Find(); });
    });
    connect(cancel, &QPushButton::clicked, this, &FindBox::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(
        MakeLabel(this, static_cast<int>(FindControl::ExpressionLabel), QStringLiteral("Find...")));
    top->addWidget(expression, 1);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(14);
    grid->addWidget(find, 0, 0);
    grid->addWidget(caseSensitive, 0, 1);
    grid->addWidget(cancel, 1, 0);
    grid->addWidget(searchAbstract, 1, 1);
    grid->setColumnMinimumWidth(0, find->sizeHint().width() + 16);

    auto* lower = new QHBoxLayout;
    lower->addSpacing(40);
    lower->addLayout(grid);
    lower->addStretch(1);
    lower->addWidget(OperatorsLegend(this));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addLayout(lower);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    expression->setFocus();
}

}  // namespace gui
