#include "gui/chrome/WindowColours.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

#include "chrome/Colours.h"
#include "gui/chrome/ChromeResources.h"

namespace guichrome {

QColor ToQColor(chrome::Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

namespace {

QColor AverageColour(const QImage& image) {
    if (image.isNull()) return ToQColor(chrome::LightGrey);
    long long red = 0, green = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red();
            green += c.green();
            blue += c.blue();
        }
    }
    const long long n = static_cast<long long>(image.width()) * image.height();
    return QColor(static_cast<int>(red / n), static_cast<int>(green / n), static_cast<int>(blue / n));
}

void ColourEditBox(QWidget* edit, const chrome::ControlColours& colours) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, ToQColor(chrome::EditBackground));
    if (colours.text) {
        // A disabled box keeps the platform's grey text, so it still looks disabled.
        palette.setColor(QPalette::Active, QPalette::Text, ToQColor(*colours.text));
        palette.setColor(QPalette::Inactive, QPalette::Text, ToQColor(*colours.text));
    }
    edit->setPalette(palette);
}

bool IsEditBox(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w);
}

// Lists, combo boxes and scroll bars keep the platform's colours, not the window's panel.
bool KeepsPlatformColours(QWidget* w) {
    return qobject_cast<QAbstractItemView*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QScrollBar*>(w);
}

// A widget the style sheet of a textured dialog reaches does not inherit its window's
// palette, so each control writing on the surface is given the surface's text colours.
void TakeSurfaceText(QWidget* w, const QPalette& surface) {
    QPalette palette = w->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, surface.color(group, QPalette::WindowText));
    w->setPalette(palette);
}

// Whether `w` writes straight on the surface of `root`: no window of its own and no control
// filling its own background lies between them.
bool WritesOnSurface(QWidget* w, const QWidget* root) {
    for (QWidget* inside = w; inside && inside != root; inside = inside->parentWidget())
        if (inside->isWindow() || IsEditBox(inside) || KeepsPlatformColours(inside) ||
            qobject_cast<QMenuBar*>(inside))
            return false;
    return true;
}

// The platform's palette, every colour set explicitly, so that it is not inherited from
// the window the widget sits in.
QPalette PlatformPalette(const QWidget* w) {
    const QPalette platform = QApplication::palette(w);
    QPalette palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            palette.setBrush(g, r, platform.brush(g, r));
        }
    }
    return palette;
}

// Halfway between the two, so that disabled text still reads as text, only fainter.
QColor Halfway(const QColor& a, const QColor& b) {
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

}  // namespace

void PaintSurface(QWidget* surface, const QBrush& background, const chrome::ControlColours& colours) {
    QPalette palette = surface->palette();
    palette.setBrush(QPalette::Window, background);
    if (colours.text) {
        const QColor text = ToQColor(*colours.text);
        palette.setColor(QPalette::Active, QPalette::WindowText, text);
        palette.setColor(QPalette::Inactive, QPalette::WindowText, text);
        palette.setColor(QPalette::Disabled, QPalette::WindowText, Halfway(text, background.color()));
    }
    surface->setPalette(palette);
    surface->setAutoFillBackground(true);
}

QBrush TextureBrush() {
    const QPixmap texture = Bitmap(chrome::TextureName);
    return QBrush(AverageColour(texture.toImage()), texture);
}

void ApplyControlColours(QWidget* root, const chrome::ControlColours& editColours) {
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (KeepsPlatformColours(w)) {
            w->setPalette(PlatformPalette(w));
        } else if (IsEditBox(w) && !qobject_cast<QComboBox*>(w->parentWidget())) {
            ColourEditBox(w, editColours);
        } else if (WritesOnSurface(w, root)) {
            TakeSurfaceText(w, root->palette());
        }
    }
}

void ApplyMainWindowGrey(QWidget* panel) {
    PaintSurface(panel, ToQColor(chrome::MainWindowGrey),
                 *chrome::MainWindowColours(chrome::ControlKind::Dialog));
    ApplyControlColours(panel, *chrome::MainWindowColours(chrome::ControlKind::Edit));
}

}  // namespace guichrome
