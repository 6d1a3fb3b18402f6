#include "gui/chrome/ChromeResources.h"

#include <QString>

// Outside any namespace: the resource macro declares the global function it calls.
static void InitResources() { Q_INIT_RESOURCE(refdexor); }

namespace guichrome {

void LoadChromeResources() {
    static const bool loaded = (InitResources(), true);
    (void)loaded;
}

namespace {
QString ResourcePath(const char* folder, std::string_view name) {
    return QString::fromLatin1(folder) +
           QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) + QStringLiteral(".xpm");
}
}  // namespace

QString BitmapPath(std::string_view name) { return ResourcePath(":/bitmaps/", name); }
QString IconPath(std::string_view name) { return ResourcePath(":/icons/", name); }

QPixmap Bitmap(std::string_view name) {
    LoadChromeResources();
    return QPixmap(BitmapPath(name));
}

}  // namespace guichrome
