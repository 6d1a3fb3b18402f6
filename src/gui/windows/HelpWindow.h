#pragma once
// The program's own help pages, shown at their index.

#include <QWidget>

class QTextBrowser;

namespace gui {

class HelpWindow : public QWidget {
public:
    explicit HelpWindow(QWidget* parent);
    void ShowIndex();

private:
    // Whole on the owner's screen, beside the owner where there is room.
    void PlaceBesideOwner();

    QTextBrowser* browser_;
};

}  // namespace gui
