#include "gui/dialogs/AboutBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/chrome/ChromeResources.h"
#include "gui/chrome/TextConversion.h"
#include "gui/dialogs/DialogParts.h"

namespace gui {

namespace {

QLabel* NamedLabel(QWidget* parent, const char* name, const char* ansi) {
    auto* label = new QLabel(FromAnsi(ansi), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

AboutBox::AboutBox(Logic& logic, QWidget* parent) : DialogWindow(logic, parent) {
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("bookcase"));
    icon->setPixmap(QPixmap(guichrome::IconPath("BOOKCASE")));

    auto* product = NamedLabel(this, "product", Logic::kProductName);
    QFont productFont = product->font();
    productFont.setBold(true);
    productFont.setPointSizeF(productFont.pointSizeF() * 1.6);
    product->setFont(productFont);

    auto* ok = MakeButton(this, platform::kOkButton);
    ok->setDefault(true);
    OnClick(ok, [&logic] { logic.Ok(); });

    auto* texts = new QVBoxLayout;
    texts->addWidget(product);
    texts->addWidget(NamedLabel(this, "description", Logic::kDescription));
    texts->addWidget(NamedLabel(this, "version", Logic::kVersion));
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    FrameDialog(*this, {top, ButtonRow({ok}, RowAlign::Centre)});
}

}  // namespace gui
