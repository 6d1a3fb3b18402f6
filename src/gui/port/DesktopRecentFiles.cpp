#include "gui/port/DesktopRecentFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <utility>

namespace gui {

namespace {

const QString kBookmarkNs = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
const QString kMimeNs = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");

QString Now() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

void WriteEntry(QXmlStreamWriter& out, const QString& href, const QString& mimeType) {
    const QString now = Now();
    out.writeStartElement(QStringLiteral("bookmark"));
    out.writeAttribute(QStringLiteral("href"), href);
    out.writeAttribute(QStringLiteral("added"), now);
    out.writeAttribute(QStringLiteral("modified"), now);
    out.writeAttribute(QStringLiteral("visited"), now);
    out.writeStartElement(QStringLiteral("info"));
    out.writeStartElement(QStringLiteral("metadata"));
    out.writeAttribute(QStringLiteral("owner"), QStringLiteral("http://freedesktop.org"));
    out.writeEmptyElement(kMimeNs, QStringLiteral("mime-type"));
    out.writeAttribute(QStringLiteral("type"), mimeType);
    out.writeStartElement(kBookmarkNs, QStringLiteral("applications"));
    out.writeEmptyElement(kBookmarkNs, QStringLiteral("application"));
    out.writeAttribute(QStringLiteral("name"), QCoreApplication::applicationName());
    out.writeAttribute(QStringLiteral("exec"), QStringLiteral("'refdexor %u'"));
    out.writeAttribute(QStringLiteral("modified"), now);
    out.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
    out.writeEndElement();  // applications
    out.writeEndElement();  // metadata
    out.writeEndElement();  // info
    out.writeEndElement();  // bookmark
}

// The list's own declarations stay; the entry's names are declared where they are missing.
void DeclareNamespaces(QXmlStreamWriter& out, const QXmlStreamNamespaceDeclarations& declared) {
    for (const auto& [uri, prefix] :
         {std::pair{kBookmarkNs, QStringLiteral("bookmark")}, std::pair{kMimeNs, QStringLiteral("mime")}}) {
        bool found = false;
        for (const QXmlStreamNamespaceDeclaration& declaration : declared)
            found = found || declaration.namespaceUri() == uri;
        if (!found) out.writeNamespace(uri, prefix);
    }
}

// The list's text with the entry of `href` written anew at its end: the older entry of
// the same file goes, every other token is copied. Empty when `old` is no XBEL list.
QByteArray WithEntry(const QByteArray& old, const QString& href, const QString& mimeType) {
    QByteArray text;
    QXmlStreamWriter out(&text);
    out.setAutoFormatting(true);
    if (old.trimmed().isEmpty()) {
        out.writeStartDocument();
        out.writeStartElement(QStringLiteral("xbel"));
        out.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
        DeclareNamespaces(out, {});
        WriteEntry(out, href, mimeType);
        out.writeEndDocument();
        return text;
    }
    QXmlStreamReader in(old);
    int depth = 0;
    int skipping = 0;  // the depth of the older entry being left out
    bool sawList = false;
    while (!in.atEnd()) {
        in.readNext();
        if (in.hasError()) return {};
        if (in.isStartElement()) {
            ++depth;
            if (depth == 1) {
                if (in.name() != QLatin1String("xbel")) return {};
                sawList = true;
            }
            if (!skipping && depth == 2 && in.name() == QLatin1String("bookmark") &&
                in.attributes().value(QLatin1String("href")) == href)
                skipping = depth;
        }
        const bool endOfList = in.isEndElement() && depth == 1;
        if (endOfList) WriteEntry(out, href, mimeType);
        if (!skipping && !(in.isCharacters() && in.isWhitespace())) out.writeCurrentToken(in);
        if (in.isStartElement() && depth == 1) DeclareNamespaces(out, in.namespaceDeclarations());
        if (in.isEndElement()) {
            if (skipping == depth) skipping = 0;
            --depth;
        }
    }
    return sawList ? text : QByteArray();
}

}  // namespace

QString DesktopRecentFileName() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/recently-used.xbel");
}

void AddDesktopRecentFile(const QString& listFile, const QString& file, const QString& mimeType) {
    QByteArray old;
    QFile existing(listFile);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) return;
        old = existing.readAll();
    }
    const QByteArray text = WithEntry(old, QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded), mimeType);
    if (text.isEmpty()) return;
    QDir().mkpath(QFileInfo(listFile).absolutePath());
    QSaveFile out(listFile);
    if (!out.open(QIODevice::WriteOnly)) return;
    out.write(text);
    out.commit();
}

}  // namespace gui
