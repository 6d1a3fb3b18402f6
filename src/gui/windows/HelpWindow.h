#pragma once
// The program's own help pages, shown at their index.

#include <QWidget>
#include <functional>

class QTextBrowser;

namespace gui {

class HelpWindow : public QWidget {
public:
    explicit HelpWindow(QWidget* parent);
    // The index, in the window where it was last; at the first showing beside the owner,
    // unless it was placed before.
    void ShowIndex();
    // The window has its place already (where the user left it in an earlier run).
    void SetPlaced() { placed_ = true; }
    // Called as the user closes the window, while it is still where the user left it.
    void SetClosedHandler(std::function<void()> closed) { closed_ = std::move(closed); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Whole on the owner's screen, beside the owner where there is room.
    void PlaceBesideOwner();

    QTextBrowser* browser_;
    bool placed_ = false;
    std::function<void()> closed_;
};

}  // namespace gui
