/*
 * Paints the tray logo as a Qt Quick item, drawing it anew through trayLogo on every paint; a
 * setter whose value really changes schedules a repaint and emits the signal both properties
 * share.
 */
#include "ui/menu/TrayIconImage.h"

#include "ui/menu/TrayLogo.h"

#include <QPainter>

namespace tacta {

TrayIconImage::TrayIconImage(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setImplicitSize(m_pixels, m_pixels);
}

void TrayIconImage::setPixels(int pixels)
{
    // Zero and negative sizes are dropped, keeping the previous size.
    if (pixels == m_pixels || pixels <= 0)
        return;
    m_pixels = pixels;
    setImplicitSize(pixels, pixels);
    update();
    Q_EMIT changed();
}

void TrayIconImage::setSoundOn(bool on)
{
    if (on == m_soundOn)
        return;
    m_soundOn = on;
    update();
    Q_EMIT changed();
}

void TrayIconImage::paint(QPainter* painter)
{
    // Pixel for pixel, as the tray gets it.
    painter->drawImage(QPointF(0, 0), trayLogo(m_pixels, m_soundOn ? 1.0 : 0.4));
}

}  // namespace tacta
