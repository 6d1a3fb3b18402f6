#include "gui/LimitedTextEdit.h"

#include <QTextCursor>

#include "gui/TextConversion.h"

namespace gui {

LimitedTextEdit::LimitedTextEdit(qsizetype capacity, QWidget* parent)
    : QPlainTextEdit(parent), capacity_(capacity) {
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { CutInsertion(position, added); });
}

void LimitedTextEdit::CutInsertion(int position, int added) {
    if (cutting_ || added <= 0) return;
    qsizetype excess = AnsiLength(toPlainText()) - capacity_;
    if (excess <= 0) return;

    QTextCursor inserted(document());
    inserted.setPosition(position);
    inserted.setPosition(position + added, QTextCursor::KeepAnchor);
    QString text = inserted.selectedText();
    // Walk back from the end of the insertion until the excess is covered.
    qsizetype keep = text.size();
    while (keep > 0 && excess > 0) {
        qsizetype width =
            (keep >= 2 && text[keep - 1].isLowSurrogate() && text[keep - 2].isHighSurrogate()) ? 2 : 1;
        excess -= AnsiLength(QStringView(text).mid(keep - width, width));
        keep -= width;
    }
    cutting_ = true;
    QTextCursor cut(document());
    cut.setPosition(position + static_cast<int>(keep));
    cut.setPosition(position + added, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    cutting_ = false;
}

}  // namespace gui
