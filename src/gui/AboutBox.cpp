#include "gui/AboutBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/TextConversion.h"
#include "gui/chrome/ChromeResources.h"

namespace gui {

AboutBox::AboutBox(shell::AboutDialog& logic, QWidget* parent) : BoundDialog(logic, parent) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(tr("About"));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("bookcase"));
    icon->setPixmap(QPixmap(guichrome::IconPath("BOOKCASE")));

    auto* product = new QLabel(FromAnsi(shell::AboutDialog::kProductName), this);
    product->setObjectName(QStringLiteral("product"));
    QFont productFont = product->font();
    productFont.setBold(true);
    productFont.setPointSizeF(productFont.pointSizeF() * 1.6);
    product->setFont(productFont);
    auto* description = new QLabel(FromAnsi(shell::AboutDialog::kDescription), this);
    description->setObjectName(QStringLiteral("description"));
    auto* version = new QLabel(FromAnsi(shell::AboutDialog::kVersion), this);
    version->setObjectName(QStringLiteral("version"));

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("button1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this, &logic] { Forward([&logic] { logic.Ok(); }); });

    auto* texts = new QVBoxLayout;
    texts->addWidget(product);
    texts->addWidget(description);
    texts->addWidget(version);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace gui
