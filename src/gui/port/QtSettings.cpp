#include "gui/port/QtSettings.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace gui {

namespace {

QString Key(std::string_view key) {
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsUtf8(const QByteArray& bytes) { return QString::fromUtf8(bytes).toUtf8() == bytes; }

// Dialog kinds are patterns, which a key may not hold as they are.
QString DialogKey(const QString& kind) {
    return QStringLiteral("dialogs/") + QString::fromLatin1(kind.toUtf8().toHex()) +
           QStringLiteral("/folder");
}

}  // namespace

QString QtSettings::UserFileName() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("refdexor"),
                     QStringLiteral("refdexor"))
        .fileName();
}

QtSettings::QtSettings(const QString& fileName) : settings_(fileName, QSettings::NativeFormat) {}

// Texts are kept as text, so the file stays readable; a file name that is no UTF-8 keeps
// its bytes.
bool QtSettings::SetValues(std::string_view key, const std::vector<std::string>& values) {
    bool allText = true;
    QVariantList list;
    QStringList texts;
    for (const std::string& value : values) {
        QByteArray bytes = Bytes(value);
        allText = allText && IsUtf8(bytes);
        list.append(bytes);
        texts.append(QString::fromUtf8(bytes));
    }
    return Write(Key(key), allText ? QVariant(texts) : QVariant(list));
}

std::optional<std::vector<std::string>> QtSettings::Values(std::string_view key) {
    const QString name = Key(key);
    if (!settings_.contains(name)) return std::nullopt;
    const QVariant value = settings_.value(name);
    std::vector<std::string> values;
    if (!value.isValid()) return values;  // an empty list
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        values.push_back(value.toByteArray().toStdString());
        return values;
    }
    if (!value.canConvert<QVariantList>()) return std::nullopt;
    for (const QVariant& item : value.toList()) values.push_back(item.toByteArray().toStdString());
    return values;
}

bool QtSettings::Write(const QString& key, const QVariant& value) {
    settings_.setValue(key, value);
    settings_.sync();
    // A file read with a format error is written whole all the same, with what could be
    // read of it; the error stays reported.
    return settings_.status() != QSettings::AccessError;
}

bool QtSettings::RestorePlace(QWidget& window, const QString& name) {
    const QByteArray place = settings_.value(QStringLiteral("windows/") + name).toByteArray();
    if (place.isEmpty()) return false;
    const QRect before = window.geometry();
    if (!window.restoreGeometry(place)) return false;
    // A screen since taken away leaves the window where the program puts it.
    if (QGuiApplication::screenAt(window.geometry().center()) == nullptr) {
        window.setGeometry(before);
        return false;
    }
    return true;
}

void QtSettings::KeepPlace(const QWidget& window, const QString& name) {
    Write(QStringLiteral("windows/") + name, window.saveGeometry());
}

QString QtSettings::DialogFolder(const QString& kind) {
    const QString folder = settings_.value(DialogKey(kind)).toString();
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

void QtSettings::KeepDialogFolder(const QString& kind, const QString& folder) {
    Write(DialogKey(kind), folder);
}

}  // namespace gui
