#include "manual_pdf.h"

#include "gen_common.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextImageFormat>
#include <QUrl>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>

namespace cb::gen {

namespace {

// The PDF writer stamps the time of writing and a document id into the file;
// both are replaced by fixed values of the same length, so the manual comes
// out the same every build (the cross-reference offsets stay valid). The
// date is that of this edition of the manual, one that every PDF reader
// shows as it is (readers count from 1970).
QByteArray Reproducible(QByteArray pdf)
{
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:([0-9Z+\\-']+)\\)"));
    auto m = date.match(QString::fromLatin1(pdf));
    if (m.hasMatch()) {
        const QByteArray stamp = m.captured(1).toLatin1();
        QByteArray fixed = QByteArray("20261213000000Z").leftJustified(stamp.size(), '0', true);
        pdf.replace("D:" + stamp, "D:" + fixed);
    }
    static const QRegularExpression id(QStringLiteral("/ID \\[\\s*<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*\\]"));
    auto i = id.match(QString::fromLatin1(pdf));
    if (i.hasMatch())
        for (int k = 1; k <= 2; ++k) {
            const QByteArray hex = i.captured(k).toLatin1();
            pdf.replace("<" + hex + ">", "<" + QByteArray(hex.size(), '0') + ">");
        }
    return pdf;
}

// Code spans come out in the system's fixed font, which differs between
// machines; the manual always uses the DejaVu fonts that ship with the game.
void UseShippedFonts(QTextDocument& doc)
{
    const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            QTextCharFormat fmt = frag.charFormat();
            if (!fmt.fontFixedPitch() && fmt.fontFamilies().toStringList().value(0) != fixed)
                continue;
            QTextCursor cursor(&doc);
            cursor.setPosition(frag.position());
            cursor.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
            QTextCharFormat mono;
            mono.setFontFamilies({QStringLiteral("DejaVu Sans Mono")});
            cursor.mergeCharFormat(mono);
        }
}

// Pictures named in the manual (![caption](file.png)) are read from the
// manual's own folder and set to the width of the text, so a screenshot
// taken at any size fits the page.
void PlacePictures(QTextDocument& doc, const QDir& folder, qreal width)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.charFormat().isImageFormat())
                continue;
            QTextImageFormat fmt = frag.charFormat().toImageFormat();
            const QImage img(folder.filePath(fmt.name()));
            if (img.isNull()) {
                std::fprintf(stderr, "content_gen: the manual names a missing picture %s\n", qPrintable(fmt.name()));
                continue;
            }
            doc.addResource(QTextDocument::ImageResource, QUrl(fmt.name()), img);
            const qreal w = std::min<qreal>(width, img.width());
            fmt.setWidth(w);
            fmt.setHeight(w * img.height() / img.width());
            QTextCursor cursor(&doc);
            cursor.setPosition(frag.position());
            cursor.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(fmt);
        }
}

} // namespace

bool WriteManual(const QString& markdownPath, const QString& pdfPath, const QString& reviewPng)
{
    QFile in(markdownPath);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "content_gen: cannot read %s\n", qPrintable(markdownPath));
        return false;
    }
    const QString markdown = QString::fromUtf8(in.readAll());

    QTextDocument doc;
    doc.setDefaultFont(QFont(SerifFamily(), 10));
    doc.setDefaultStyleSheet(QStringLiteral("table { border-collapse: collapse; } td, th { padding: 3px; }"));
    doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    UseShippedFonts(doc);
    const QDir folder = QFileInfo(markdownPath).absoluteDir();
    PlacePictures(doc, folder, 560);
    doc.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Corvane Battles"));

    if (!reviewPng.isEmpty()) {
        // The first stretch of the text as it lays out, for a quick look.
        QTextDocument look;
        look.setDefaultFont(QFont(SerifFamily(), 10));
        look.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
        PlacePictures(look, folder, 560);
        look.setTextWidth(700);
        QImage img(720, 2400, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.translate(10, 10);
        look.drawContents(&p, QRectF(0, 0, 700, 2380));
        p.end();
        SavePng(img, reviewPng);
    }

    const QString tmp = pdfPath + QStringLiteral(".part");
    {
        QPdfWriter writer(tmp);
        writer.setTitle(QStringLiteral("Corvane Battles"));
        writer.setCreator(QStringLiteral("Corvane Battles"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
        writer.setResolution(300);
        doc.print(&writer);
    }
    QFile part(tmp);
    if (!part.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "content_gen: cannot write %s\n", qPrintable(pdfPath));
        return false;
    }
    const QByteArray pdf = Reproducible(part.readAll());
    part.close();
    part.remove();
    QFile out(pdfPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size()) {
        std::fprintf(stderr, "content_gen: cannot write %s\n", qPrintable(pdfPath));
        return false;
    }
    return true;
}

} // namespace cb::gen
