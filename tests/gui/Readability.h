#pragma once
// How well the texts of a window read: the contrast of each text against what it is painted
// on, as WCAG 2 measures it (relative luminance; 4.5 : 1 is the least for body text), read
// once from the colours the controls are given and once from the pixels they paint.

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace gui_test {

inline constexpr double kLeastContrast = 4.5;

inline double RelativeLuminance(const QColor& colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

inline double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark desktop theme as a dark GTK theme hands it to Qt: light text on dark grey.
inline QPalette DarkPalette() {
    const QColor text(0xee, 0xee, 0xec), window(0x35, 0x35, 0x35), base(0x2d, 0x2d, 0x2d);
    QPalette dark(text, window, QColor(0x50, 0x50, 0x50), QColor(0x20, 0x20, 0x20), QColor(0x2a, 0x2a, 0x2a),
                  text, Qt::white, base, window);
    const QColor disabled(0x91, 0x91, 0x90);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, disabled);
    dark.setColor(QPalette::PlaceholderText, disabled);
    dark.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, text);
    return dark;
}

// The lowest contrast found in a window, and where.
struct Reading {
    double ratio = 1e9;
    QString where;
    void Take(double r, const QWidget& w) {
        if (r >= ratio) return;
        ratio = r;
        where = w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
    }
};

// The widget whose background shows behind `w`: `w` itself when it fills its background,
// else the nearest one around it that does (a window always has a background).
inline QWidget* SurfaceBehind(QWidget* w) {
    while (!w->isWindow() && !w->autoFillBackground()) w = w->parentWidget();
    return w;
}

// Every colour a background brush puts on the screen: each pixel of its texture, or its colour.
inline QList<QColor> ColoursOf(const QBrush& brush) {
    const QImage texture = brush.textureImage().isNull() ? brush.texture().toImage() : brush.textureImage();
    if (texture.isNull()) return {brush.color()};
    QList<QColor> colours;
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            if (!colours.contains(texture.pixelColor(x, y))) colours << texture.pixelColor(x, y);
    return colours;
}

// The roles a control draws its text with and behind it; `onSurface` when the text is drawn
// straight on the background of the surface behind it rather than in a box of its own.
struct TextRoles {
    QPalette::ColorRole text;
    QPalette::ColorRole background;
    bool onSurface = false;
};

inline std::optional<TextRoles> TextRolesOf(QWidget* w) {
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return TextRoles{QPalette::Text, combo->isEditable() ? QPalette::Base : QPalette::Button};
    if (qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QLineEdit*>(w) ||
        qobject_cast<QAbstractSpinBox*>(w))
        return TextRoles{QPalette::Text, QPalette::Base};
    if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w))
        return TextRoles{QPalette::ButtonText, QPalette::Button};
    // A menu bar fills its band with its own colours.
    if (qobject_cast<QMenuBar*>(w)) return TextRoles{QPalette::ButtonText, QPalette::Window};
    const auto* label = qobject_cast<QLabel*>(w);
    const auto* group = qobject_cast<QGroupBox*>(w);
    if ((label && !label->text().isEmpty()) || qobject_cast<QCheckBox*>(w) ||
        qobject_cast<QRadioButton*>(w) || (group && !group->title().isEmpty()) || w->isWindow())
        return TextRoles{w->foregroundRole(), w->backgroundRole(), true};
    return std::nullopt;
}

// The texts of `window` and of every enabled control in it, by the colours the palettes
// give them, in the active and the inactive window, against each colour behind them.
inline Reading PaletteContrast(QWidget& window) {
    Reading lowest;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(&window) && w != &window) continue;
        if (!w->isEnabled()) continue;
        const std::optional<TextRoles> roles = TextRolesOf(w);
        if (!roles) continue;
        const QWidget* behind = roles->onSurface ? SurfaceBehind(w) : w;
        const QPalette::ColorRole backgroundRole =
            roles->onSurface ? behind->backgroundRole() : roles->background;
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QColor text = w->palette().color(group, roles->text);
            for (const QColor& background : ColoursOf(behind->palette().brush(group, backgroundRole)))
                lowest.Take(ContrastRatio(text, background), *w);
        }
    }
    return lowest;
}

// Where a control paints its text on the surface behind it, in its own coordinates: a
// label's whole area, the text beside a check box's or radio button's mark, a group box's title.
inline std::optional<QRect> PaintedTextArea(QWidget* w) {
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
        if (group->title().isEmpty()) return std::nullopt;
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.textAlignment = group->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        return w->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, w);
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty()) return std::nullopt;
        return label->rect();
    }
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w)) return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return w->style()->subElementRect(
        qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option,
        w);
}

// The texts as painted: for each text drawn on a surface (and a window that paints its own
// text and has no controls), the pixel that stands out most from the background painted
// behind it. A text whose best pixel is below the mark cannot be read.
inline Reading PaintedContrast(QWidget& window) {
    QList<std::pair<QWidget*, QRect>> texts;
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->isVisibleTo(&window) && w->isEnabled())
            if (const std::optional<QRect> area = PaintedTextArea(w)) texts.append({w, *area});
    if (window.findChildren<QWidget*>().isEmpty()) texts.append({&window, window.rect()});
    Reading lowest;
    for (const auto& [w, text] : texts) {
        QWidget* surface = SurfaceBehind(w);
        const QRect area(w->mapTo(surface, text.topLeft()), text.size());
        const QImage painted = surface->grab(area).toImage();
        // The background as the surface fills it, its texture lined up with the surface.
        QImage background(area.size(), QImage::Format_ARGB32);
        QPainter fill(&background);
        fill.setBrushOrigin(-area.topLeft());
        fill.fillRect(background.rect(), surface->palette().brush(surface->backgroundRole()));
        fill.end();
        double best = 1.0;
        for (int y = 0; y < std::min(painted.height(), background.height()); ++y)
            for (int x = 0; x < std::min(painted.width(), background.width()); ++x)
                best = std::max(best, ContrastRatio(painted.pixelColor(x, y), background.pixelColor(x, y)));
        lowest.Take(best, *w);
    }
    return lowest;
}

// The rows of a table of windows, each in the light theme the test starts in and in a dark
// one: its name, `dark`, and whether it writes any text straight on its own surface.
inline void LightAndDarkRows(const char* nameColumn,
                             std::initializer_list<std::pair<const char*, bool>> windows) {
    QTest::addColumn<QString>(nameColumn);
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("textOnTheSurface");
    for (const auto& [window, onSurface] : windows)
        for (bool dark : {false, true})
            QTest::addRow("%s %s", window, dark ? "dark" : "light")
                << QString::fromLatin1(window) << dark << onSurface;
}

// Every text of `window` reads well, by its colours and as painted; the figures are logged.
// A mark that is no text (a check box's tick, a radio button's dot) is seen at 3 : 1.
inline constexpr double kLeastMarkContrast = 3.0;

// The marks of the check boxes and radio buttons as painted, checked and not: for each, the
// pixel of its mark that changes most with its state, as the contrast of its two colours.
// Below the mark the user cannot tell whether it is checked.
inline Reading MarkContrast(QWidget& window) {
    Reading lowest;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
        if (!check && !qobject_cast<QRadioButton*>(button)) continue;
        if (!button->isVisibleTo(&window) || !button->isEnabled()) continue;
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect mark = button->style()->subElementRect(
            check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, button);
        // A radio button of a group is unchecked only on its own.
        const bool exclusive = button->autoExclusive();
        QButtonGroup* group = button->group();
        const bool groupExclusive = group && group->exclusive();
        button->setAutoExclusive(false);
        if (group) group->setExclusive(false);
        const bool was = button->isChecked();
        QImage states[2];
        {
            const QSignalBlocker quiet(button);
            for (int state = 0; state < 2; ++state) {
                button->setChecked(state == 1);
                states[state] = button->grab(mark).toImage();
            }
            button->setChecked(was);
        }
        if (group) group->setExclusive(groupExclusive);
        button->setAutoExclusive(exclusive);
        double best = 1.0;
        for (int y = 0; y < std::min(states[0].height(), states[1].height()); ++y)
            for (int x = 0; x < std::min(states[0].width(), states[1].width()); ++x)
                best = std::max(best, ContrastRatio(states[0].pixelColor(x, y), states[1].pixelColor(x, y)));
        lowest.Take(best, *button);
    }
    return lowest;
}

inline void ExpectReadable(QWidget& window, bool textOnTheSurface) {
    const Reading byPalette = PaletteContrast(window);
    const Reading painted = PaintedContrast(window);
    const QString paintedFigure =
        painted.where.isEmpty()
            ? QStringLiteral("no text on the surface")
            : QStringLiteral("%1 : 1 as painted (%2)").arg(painted.ratio, 0, 'f', 1).arg(painted.where);
    qInfo("%s: %.1f : 1 by the palettes (%s), %s", window.metaObject()->className(), byPalette.ratio,
          qPrintable(byPalette.where), qPrintable(paintedFigure));
    QVERIFY2(byPalette.ratio >= kLeastContrast, qPrintable(byPalette.where));
    QCOMPARE(!painted.where.isEmpty(), textOnTheSurface);
    QVERIFY2(painted.ratio >= kLeastContrast, qPrintable(painted.where));
    const Reading marks = MarkContrast(window);
    QVERIFY2(marks.ratio >= kLeastMarkContrast,
             qPrintable(QStringLiteral("%1: %2 : 1").arg(marks.where).arg(marks.ratio, 0, 'f', 1)));
}

}  // namespace gui_test
