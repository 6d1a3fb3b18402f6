#pragma once
// A multi-line box that never holds more text than its record field: a paste or a
// drop is cut to the room left (and the user is told), and whatever else inserts
// text, typing included, is cut back at the end of the insertion.

#include <QPlainTextEdit>

namespace gui {

class LimitedTextEdit : public QPlainTextEdit {
public:
    // `capacity` counts ANSI bytes, a line break as two (CR LF).
    LimitedTextEdit(qsizetype capacity, QWidget* parent = nullptr);

protected:
    // Only text is taken, and an empty or unusable clipboard never reaches Qt's own
    // insertion (which crashes on some desktops).
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void InsertWithinCapacity(const QString& text);
    void TellCut();
    void CutInsertion(int position, int added);

    qsizetype capacity_;
    bool cutting_ = false;
};

}  // namespace gui
