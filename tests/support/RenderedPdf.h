#pragma once
// PDFs as the tests look at them: pages rendered by poppler's pdftoppm
// without anti-aliasing, so that every device pixel of the page can be
// checked, and pdfinfo's page count and page size.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>

// Renders one page of a PDF with pdftoppm, a tile at a time, without
// anti-aliasing; pixels outside the page read as transparent black.
class RenderedPage {
public:
    RenderedPage(QString pdf, int dpi, QString scratch)
        : pdf_(std::move(pdf)), dpi_(dpi), scratch_(std::move(scratch))
    {
    }

    QRgb Pixel(std::int64_t x, std::int64_t y)
    {
        if (x < 0 || y < 0)
            return 0;
        const auto key = std::make_pair(x / kTile, y / kTile);
        auto tile = tiles_.find(key);
        if (tile == tiles_.end())
            tile = tiles_.emplace(key, Render(key.first * kTile, key.second * kTile)).first;
        const int tx = static_cast<int>(x % kTile);
        const int ty = static_cast<int>(y % kTile);
        if (tx >= tile->second.width() || ty >= tile->second.height())
            return 0;
        return tile->second.pixel(tx, ty) | 0xFF000000;
    }

    // One whole page in black and white, as 8-bit grey (0 or 255): small
    // enough at any resolution.
    static QImage WholeMono(const QString& pdf, int dpi, const QString& scratch)
    {
        return Run(pdf, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-mono")},
                   scratch)
            .convertToFormat(QImage::Format_Grayscale8);
    }

    // One whole page, in grey.
    static QImage Whole(const QString& pdf, int dpi, const QString& scratch, int page = 1)
    {
        return Run(pdf,
                   {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                    QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                    QString::number(page)},
                   scratch);
    }

private:
    static constexpr std::int64_t kTile = 512;

    QImage Render(std::int64_t x, std::int64_t y) const
    {
        return Run(pdf_,
                   {QStringLiteral("-r"), QString::number(dpi_), QStringLiteral("-png"),
                    QStringLiteral("-x"), QString::number(x), QStringLiteral("-y"),
                    QString::number(y), QStringLiteral("-W"), QString::number(kTile),
                    QStringLiteral("-H"), QString::number(kTile)},
                   scratch_);
    }

    static QImage Run(const QString& pdf, QStringList arguments, const QString& scratch)
    {
        const QString base = scratch + QStringLiteral("/render");
        arguments << QStringLiteral("-aa") << QStringLiteral("no") << QStringLiteral("-aaVector")
                  << QStringLiteral("no") << QStringLiteral("-singlefile") << pdf << base;
        QProcess process;
        process.start(QStringLiteral("pdftoppm"), arguments);
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            ADD_FAILURE() << "pdftoppm failed on " << pdf.toStdString() << ": "
                          << process.readAllStandardError().toStdString();
            return {};
        }
        const QString file =
            base + (arguments.contains(QStringLiteral("-png"))    ? QStringLiteral(".png")
                    : arguments.contains(QStringLiteral("-mono")) ? QStringLiteral(".pbm")
                                                                   : QStringLiteral(".pgm"));
        QImage image(file);
        QFile::remove(file);
        return image;
    }

    QString pdf_;
    int dpi_;
    QString scratch_;
    std::map<std::pair<std::int64_t, std::int64_t>, QImage> tiles_;
};

inline int PageCount(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(30000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The first page's size in points, as pdfinfo gives it.
inline QSizeF PageSizePoints(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(30000);
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
            .match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}
