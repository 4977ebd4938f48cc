#include "ui/menu/TrayLogo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

namespace tacta {

namespace {

QImage fullLogo(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels / 48.0, pixels / 48.0);

    // The cap's skirt, then its dished top face, lit from above.
    QLinearGradient skirt(0, 4, 0, 46);
    skirt.setColorAt(0, QColor(0x3d, 0x4a, 0x5c));
    skirt.setColorAt(1, QColor(0x1f, 0x27, 0x33));
    painter.setPen(Qt::NoPen);
    painter.setBrush(skirt);
    painter.drawRoundedRect(QRectF(3, 4, 42, 41), 9, 9);

    QLinearGradient top(0, 8, 0, 34);
    top.setColorAt(0, QColor(0xf4, 0xf6, 0xf9));
    top.setColorAt(1, QColor(0xc9, 0xd1, 0xdc));
    painter.setBrush(top);
    painter.drawRoundedRect(QRectF(9, 7, 30, 28), 6, 6);

    // The sound: an accent bar where a legend would sit.
    painter.setBrush(QColor(0xf2, 0x8c, 0x28));
    painter.drawRoundedRect(QRectF(15, 18.5, 18, 5), 2.5, 2.5);
    painter.end();
    return image;
}

}  // namespace

QImage trayLogo(int pixels, double opacity)
{
    const QImage full = fullLogo(pixels);
    if (opacity >= 1.0)
        return full;
    // The whole logo is dimmed at once, so overlapping parts do not add up.
    QImage dimmed(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    dimmed.fill(Qt::transparent);
    QPainter painter(&dimmed);
    painter.setOpacity(opacity);
    painter.drawImage(0, 0, full);
    painter.end();
    return dimmed;
}

SniIconPixmap toSniPixmap(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    SniIconPixmap pixmap{argb.width(), argb.height(), {}};
    pixmap.pixels.resize(qsizetype(argb.width()) * argb.height() * 4);
    auto* out = reinterpret_cast<uchar*>(pixmap.pixels.data());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x, out += 4)
            qToBigEndian(line[x], out);
    }
    return pixmap;
}

SniIconPixmapList trayIconPixmaps(double opacity)
{
    SniIconPixmapList list;
    for (const int size : kTrayIconSizes)
        list.append(toSniPixmap(trayLogo(size, opacity)));
    return list;
}

}  // namespace tacta
