#pragma once
// The project window PROJECT: a modeless textured window beside the main window with
// the list 101 of the project's lines and the menu "Project Options". The list is a
// view over the lines the program built, so a project of 32,767 references opens and
// scrolls at once.

#include <QAbstractListModel>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "gui/chrome/TexturedDialog.h"
#include "platform/Port.h"

class QListView;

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

class ProjectBox : public guichrome::TexturedDialog {
    Q_OBJECT
public:
    explicit ProjectBox(QWidget* owner);
    void SetLines(std::vector<std::string> lines);
    // The selected line, or projects::kNoSelection.
    long Selected() const;
    QListView* List() const { return list_; }

signals:
    void menuItemChosen(int item, long selected);
    void lineOpened(long line);
    // The user closed the window (its close box, Escape or its Close Project item is
    // reported as that item).
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    ProjectLinesModel model_;
    QListView* list_ = nullptr;
};

// The port's project window: the one ProjectBox while a project is open. What the
// user does in it goes to the callbacks.
class QtProjectWindow : public platform::ProjectWindow {
public:
    struct Callbacks {
        std::function<void(int item, long selected)> menuItem;
        std::function<void(long line)> lineOpened;
        std::function<void()> closed;
    };
    void SetOwner(QWidget* owner) { owner_ = owner; }
    void SetCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }

    void Open(std::string_view caption) override;
    void SetCaption(std::string_view caption) override;
    void SetLines(std::vector<std::string> lines) override;
    void Close() override;

    ProjectBox* Box() const { return box_; }

private:
    QPointer<QWidget> owner_;
    QPointer<ProjectBox> box_;
    Callbacks callbacks_;
};

}  // namespace gui
