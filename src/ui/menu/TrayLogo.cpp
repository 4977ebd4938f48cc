/*
 * Renders the SVG logo into square images and packs them for the tray protocol: trayIconPixmaps
 * takes each size through trayLogo, which dims it if asked, and then through toSniPixmap. The SVG
 * is loaded and drawn anew for every size.
 */
#include "ui/menu/TrayLogo.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

namespace tacta {

namespace {

QImage fullLogo(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared before the logo is blended onto
    // it.
    image.fill(Qt::transparent);
    QSvgRenderer logo(kLogoFile);
    QPainter painter(&image);
    logo.render(&painter, QRectF(0, 0, pixels, pixels));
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
    // Undoes the premultiplied alpha: half-opaque white goes from 0x80808080 to 0x80FFFFFF,
    // written below as the bytes 80 FF FF FF on any host.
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
