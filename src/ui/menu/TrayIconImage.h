#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tacta {

// The tray icon as the tray shows it, at one of its pixel sizes (for sheets
// of icons and the menu's own drawings).
class TrayIconImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int pixels READ pixels WRITE setPixels NOTIFY changed)
    Q_PROPERTY(bool soundOn READ soundOn WRITE setSoundOn NOTIFY changed)

public:
    explicit TrayIconImage(QQuickItem* parent = nullptr);

    int pixels() const { return m_pixels; }
    void setPixels(int pixels);
    bool soundOn() const { return m_soundOn; }
    void setSoundOn(bool on);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    int m_pixels = 22;
    bool m_soundOn = true;
};

}  // namespace tacta
