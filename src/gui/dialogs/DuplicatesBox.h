#pragma once

#include <QAbstractTableModel>

#include "core/DuplicatesDialog.h"
#include "core/MergeDialog.h"
#include "gui/dialogs/BoundDialog.h"

class QLabel;
class QTableView;

namespace gui {

// The pairs as the list shows them, over the logic's own: the largest database's pairs
// are converted only as they come on the screen.
class DuplicatePairsModel : public QAbstractTableModel {
public:
    explicit DuplicatePairsModel(const core::DuplicatesDialog& logic) : logic_(logic) {}
    // The logic listed its pairs again.
    void Reset();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const core::DuplicatesDialog& logic_;
};

// The pairs side by side, their count, Merge... and Close.
class DuplicatesBox : public DialogWindow<core::DuplicatesDialog> {
public:
    DuplicatesBox(Logic& logic, QWidget* parent);

private:
    void MergeCurrent();
    void ShowPairs();

    Logic& logic_;
    DuplicatePairsModel model_;
    QTableView* table_;
    QLabel* count_;
};

// For each field the two references' texts, one button each; Merge and Cancel.
class MergeBox : public DialogWindow<core::MergeDialog> {
public:
    MergeBox(Logic& logic, QWidget* parent);
};

}  // namespace gui
