#pragma once
// A multi-line box that takes no more text than its record field holds: what is
// typed or pasted beyond the capacity is cut off at the end of the insertion.

#include <QPlainTextEdit>

namespace gui {

class LimitedTextEdit : public QPlainTextEdit {
public:
    // `capacity` counts ANSI bytes, a line break as two (CR LF).
    LimitedTextEdit(qsizetype capacity, QWidget* parent = nullptr);

private:
    void CutInsertion(int position, int added);

    qsizetype capacity_;
    bool cutting_ = false;
};

}  // namespace gui
