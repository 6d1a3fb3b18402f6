#include "gui/dialogs/LimitedTextEdit.h"

#include <QApplication>
#include <QMimeData>
#include <QTextCursor>
#include <QToolTip>
#include <QUrl>
#include <algorithm>

#include "gui/chrome/TextConversion.h"

namespace gui {

LimitedTextEdit::LimitedTextEdit(qsizetype capacity, QWidget* parent)
    : QPlainTextEdit(parent), capacity_(capacity) {
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { CutInsertion(position, added); });
}

// Files dragged from a file manager carry their names as text too; they go to the window,
// which opens them, not into the box as names.
bool LimitedTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    if (source == nullptr || !source->hasText() || isReadOnly()) return false;
    const QList<QUrl> urls = source->urls();
    return std::none_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source) {
    if (!canInsertFromMimeData(source)) return;
    InsertWithinCapacity(source->text());
}

void LimitedTextEdit::InsertWithinCapacity(const QString& offered) {
    // Line breaks of any system become the box's own before they are counted.
    QString text = offered;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));

    QTextCursor cursor = textCursor();
    qsizetype room = capacity_ - AnsiLength(document()->toRawText()) + AnsiLength(cursor.selectedText());
    qsizetype fitting = AnsiPrefixLength(text, room);
    cursor.insertText(text.left(fitting));
    setTextCursor(cursor);
    ensureCursorVisible();
    if (fitting < text.size()) TellCut();
}

// Nothing is cut unseen.
void LimitedTextEdit::TellCut() {
    QApplication::beep();
    QToolTip::showText(
        mapToGlobal(cursorRect().bottomRight()),
        tr("This box holds at most %1 characters: the rest of the text was left out.").arg(capacity_), this);
}

void LimitedTextEdit::CutInsertion(int position, int added) {
    if (cutting_ || added <= 0) return;
    qsizetype excess = AnsiLength(document()->toRawText()) - capacity_;
    if (excess <= 0) return;

    // A replacement may be reported as reaching past the end of the text.
    const int last = document()->characterCount() - 1;
    const int begin = std::clamp(position, 0, last);
    const int end = std::clamp(position + added, begin, last);
    QTextCursor inserted(document());
    inserted.setPosition(begin);
    inserted.setPosition(end, QTextCursor::KeepAnchor);
    QString text = inserted.selectedText();
    // Keep the longest start of the insertion that leaves no excess.
    qsizetype keep = AnsiPrefixLength(text, AnsiLength(text) - excess);
    cutting_ = true;
    QTextCursor cut(document());
    cut.setPosition(begin + static_cast<int>(keep));
    cut.setPosition(end, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    cutting_ = false;
    TellCut();
}

}  // namespace gui
