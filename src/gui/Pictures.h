#pragma once
// The program's pictures (toolbar faces, icons), shipped in its Qt resources under
// the names the program knows them by.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace gui {

// A null pixmap when the picture is not among the resources.
QPixmap Picture(const QString& name, QSize size = {});
QIcon ProgramIcon();

}  // namespace gui
