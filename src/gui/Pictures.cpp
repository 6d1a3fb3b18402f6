#include "gui/Pictures.h"

#include <QFile>

namespace gui {

QPixmap Picture(const QString& name, QSize size) {
    for (const QString& folder : {QStringLiteral(":/bitmaps/"), QStringLiteral(":/icons/")}) {
        QString path = folder + name + QStringLiteral(".png");
        if (!QFile::exists(path)) continue;
        QPixmap pixmap(path);
        if (size.isValid() && pixmap.size() != size)
            pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return pixmap;
    }
    return {};
}

QIcon ProgramIcon() { return QIcon(Picture(QStringLiteral("REFDEX"))); }

}  // namespace gui
