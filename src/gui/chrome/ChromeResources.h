#pragma once
// The program's pictures in its Qt resources, under the names the program knows them by.

#include <QPixmap>
#include <string_view>

namespace guichrome {

// Makes the resources compiled into this library available; safe to call any number of times.
void LoadChromeResources();

// ":/bitmaps/<name>.xpm": a toolbar picture ("File1btn") or the texture ("bitback").
QString BitmapPath(std::string_view name);
// ":/icons/<name>.xpm": "REFDEX" or "BOOKCASE".
QString IconPath(std::string_view name);

// A null pixmap when there is no such picture.
QPixmap Bitmap(std::string_view name);

}  // namespace guichrome
