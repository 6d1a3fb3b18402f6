#pragma once
// The project window PROJECT: a modeless textured window beside the main window with
// the list 101 of the project's lines and the menu "Project Options". The list is a
// view over the lines the program built, so a project of 32,767 references opens and
// scrolls at once.

#include <QAbstractListModel>
#include <functional>
#include <string>
#include <vector>

#include "gui/windows/ModelessBox.h"

class QListView;
class QMenu;
class QMenuBar;

namespace gui {

class ProjectLinesModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    void SetLines(std::vector<std::string> lines);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<std::string> lines_;
};

// What the user does in the window.
struct ProjectBoxHandlers {
    std::function<void(int item, long selected)> menuChosen;
    std::function<void(long line)> lineOpened;
    // The user closed the window (its close box; its Close Project item is reported as
    // that item).
    std::function<void()> closed;
};

class ProjectBox : public ModelessBox<ProjectBoxHandlers> {
    Q_OBJECT
public:
    ProjectBox(QWidget* owner, Handlers handlers);
    void SetLines(std::vector<std::string> lines);
    // The selected line, or projects::kNoSelection.
    long Selected() const;
    QListView* List() const { return list_; }

    void PlaceFirstTime() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void OpenMenu();

    ProjectLinesModel model_;
    QMenuBar* menuBar_ = nullptr;
    QMenu* menu_ = nullptr;
    QListView* list_ = nullptr;
};

}  // namespace gui
