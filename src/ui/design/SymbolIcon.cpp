/*
 * Turns a symbol name into the path of a bundled SVG and paints that drawing in a single colour. A
 * name has to pass a character check and then exist as a resource; otherwise the path of one
 * neutral drawing is used, whatever the text was. The setters store a changed value, signal it and
 * schedule a repaint, and the SVG is loaded afresh on each paint.
 */
#include "SymbolIcon.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSvgRenderer>

namespace tacta {

namespace {

const QString kFolder = QStringLiteral(":/qt/qml/Tacta/Design/assets/symbols/");
const QString kFallback = QStringLiteral("app.dashed");

// Lets only a-z, 0-9 and dots through, so no slash can lead out of the symbol folder:
// "play.circle.fill" passes, "Mic" and "a/b" do not.
bool isSymbolName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'.'))
            return false;
    }
    return true;
}

}  // namespace

bool isKnownSymbol(const QString& name)
{
    return isSymbolName(name) && QFile::exists(kFolder + name + QStringLiteral(".svg"));
}

QString symbolResource(const QString& name)
{
    return kFolder + (isKnownSymbol(name) ? name : kFallback) + QStringLiteral(".svg");
}

SymbolIcon::SymbolIcon(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setImplicitSize(16, 16);
    setAntialiasing(true);
}

void SymbolIcon::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
    update();
}

void SymbolIcon::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void SymbolIcon::paint(QPainter* painter)
{
    // The image is made in device pixels to stay sharp: a 16 x 16 item at ratio 1.5 gets 24 x 24.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels = (size() * ratio).toSize();
    if (pixels.isEmpty())
        return;
    QSvgRenderer renderer(symbolResource(m_name));
    // Fit the drawing's own aspect into the item, centred.
    QSizeF drawn = QSizeF(renderer.defaultSize()).scaled(QSizeF(pixels), Qt::KeepAspectRatio);
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p, QRectF(QPointF((pixels.width() - drawn.width()) / 2, (pixels.height() - drawn.height()) / 2),
                                   drawn));
        // One colour for every shape the drawing has.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // SourceIn keeps the alpha the drawing left and takes only the colour from here, so the
        // empty parts stay transparent and the edges smooth.
        p.fillRect(image.rect(), m_color);
    }
    image.setDevicePixelRatio(ratio);
    painter->drawImage(QRectF(QPointF(0, 0), size()), image);
}

}  // namespace tacta
