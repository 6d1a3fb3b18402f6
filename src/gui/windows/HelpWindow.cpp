#include "gui/windows/HelpWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace gui {

namespace {

const QUrl kIndex(QStringLiteral("qrc:/help/index.html"));

QMargins FrameMargins(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// Where a window whose frame is `frame` big stands beside the window framed by `owner`:
// right of it when there is room on `available`, else left of it, else over it on the
// roomier side; always whole on `available`, shrunk to it when bigger.
QRect PlaceBeside(const QRect& owner, QSize frame, const QRect& available) {
    frame = frame.boundedTo(available.size());
    const int roomRight = available.right() - owner.right();
    const int roomLeft = owner.left() - available.left();
    int x = 0;
    if (frame.width() <= roomRight)
        x = owner.right() + 1;
    else if (frame.width() <= roomLeft)
        x = owner.left() - frame.width();
    else
        x = roomRight >= roomLeft ? available.right() + 1 - frame.width() : available.left();
    const int y = std::clamp(owner.top(), available.top(), available.bottom() + 1 - frame.height());
    return {QPoint(x, y), frame};
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("help"));
    setWindowTitle(tr("Refdexor Help"));
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setOpenExternalLinks(true);

    auto* back = new QPushButton(tr("Back"), this);
    auto* index = new QPushButton(tr("Contents"), this);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(index, &QPushButton::clicked, this, &HelpWindow::ShowIndex);
    back->setEnabled(false);
    // A page read and done with is closed by a key, as other programs' help windows are.
    QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    closeKeys.append(QKeySequence(Qt::Key_Escape));
    for (const QKeySequence& key : closeKeys)
        connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(index);
    buttons->addWidget(back);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(640, 560);
}

void HelpWindow::ShowIndex() {
    browser_->setSource(kIndex);
    if (!placed_) PlaceBesideOwner();
    placed_ = true;
    show();
    raise();
    activateWindow();
}

void HelpWindow::closeEvent(QCloseEvent* event) {
    if (closed_) closed_();
    QWidget::closeEvent(event);
}

void HelpWindow::PlaceBesideOwner() {
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner) return;
    // Before its first showing the window has no frame yet: the owner's is the best guess.
    QMargins margins = FrameMargins(*this);
    if (margins.isNull()) margins = FrameMargins(*owner);
    const QRect place =
        PlaceBeside(owner->frameGeometry(), size().grownBy(margins), owner->screen()->availableGeometry());
    resize(place.size().shrunkBy(margins));
    move(place.topLeft());
}

}  // namespace gui
