#pragma once
// The list window "RDXVIEW": one line per reference over a model, so that the
// largest database opens and scrolls at once, and the menu "&RefdexView_Options".
// It shows what the program gives it and reports what the user does.

#include <QAbstractListModel>
#include <QListView>
#include <functional>
#include <vector>

#include "gui/windows/ModelessBox.h"
#include "platform/Port.h"
#include "projects/ListWindow.h"

class QAction;

namespace gui {

// The lines of the list, with the record each stands for.
class ListLinesModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    void SetLines(const std::vector<platform::ListLine>& lines);
    // Every line takes this size, which sets how far the list scrolls sideways.
    void SetItemSize(QSize size) { itemSize_ = size; }
    long RecordAt(int row) const { return lines_[static_cast<std::size_t>(row)].record; }
    // The first row whose text begins with `prefix`, letter case aside; -1 when none does.
    int FirstRowStartingWith(const QString& prefix) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<platform::ListLine> lines_;
    QSize itemSize_;
};

// Typing moves to the first line that begins with what was typed in quick succession.
class ListLinesView : public QListView {
public:
    using QListView::QListView;
    void keyboardSearch(const QString& search) override;

private:
    QString typed_;
    qint64 lastKey_ = 0;
};

// What the user does in the window.
struct ListBoxHandlers {
    std::function<void(long record)> selected;
    std::function<void()> doubleClicked;
    std::function<void(projects::ListMenuItem)> menuChosen;
    std::function<void()> closeRequested;
};

class ListBox : public ModelessBox<ListBoxHandlers> {
    Q_OBJECT

public:
    ListBox(QWidget* owner, Handlers handlers);

    void Fill(const QString& caption, const std::vector<platform::ListLine>& lines);
    void SetStayOnTop(bool onTop);
    QListView* List() const { return list_; }
    QAction* MenuAction(projects::ListMenuItem item) const;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu(QLayout* layout);
    void SelectionChanged();

    ListLinesModel model_;
    ListLinesView* list_ = nullptr;
    std::vector<std::pair<projects::ListMenuItem, QAction*>> actions_;
};

}  // namespace gui
