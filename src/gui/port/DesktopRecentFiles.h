#pragma once
// The desktop's own list of recently used files (freedesktop.org's XBEL bookmarks,
// $XDG_DATA_HOME/recently-used.xbel), which the file choosers and file managers of GTK
// and KDE show. Qt keeps no such list, so the program writes
// its entries itself: every other entry of the file stays as it was.

#include <QString>

namespace gui {

inline constexpr const char* kDatabaseMimeType = "application/x-refdexor-database";
inline constexpr const char* kProjectMimeType = "application/x-refdexor-project";

QString DesktopRecentFileName();
// `file` (a full path) becomes the latest entry, opened by this program. A list that
// cannot be read as one is left alone, and nothing is said: it is the desktop's.
void AddDesktopRecentFile(const QString& listFile, const QString& file, const QString& mimeType);

}  // namespace gui
