#pragma once

#include "ui/keyboard/KeyboardPainter.h"

#include <QtQml/qqmlregistration.h>
#include <QAbstractAnimation>
#include <QImage>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QVariantMap>

namespace tacta {

// The drawn keyboard in one item: paints every cap itself (no item per key)
// and reports clicks. Its rectangle is the keyboard's plus the room its
// shadow needs; `keyboardWidth` sets the keyboard's own width. Main thread.
class KeyboardCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double keyboardWidth READ keyboardWidth WRITE setKeyboardWidth NOTIFY sceneChanged)
    Q_PROPERTY(QVariantMap badges READ badges WRITE setBadges NOTIFY sceneChanged)
    Q_PROPERTY(QVariantList selected READ selected WRITE setSelected NOTIFY sceneChanged)
    Q_PROPERTY(QVariantList pressed READ pressed WRITE setPressed NOTIFY sceneChanged)
    Q_PROPERTY(QString accentHex READ accentHex WRITE setAccentHex NOTIFY sceneChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY sceneChanged)
    Q_PROPERTY(QColor systemAccent READ systemAccent WRITE setSystemAccent NOTIFY sceneChanged)
    Q_PROPERTY(int hoveredCode READ hoveredCode NOTIFY hoveredCodeChanged)
    Q_PROPERTY(int focusedCode READ focusedCode WRITE setFocusedCode NOTIFY sceneChanged)
    Q_PROPERTY(double shadowLeft READ shadowLeft CONSTANT)
    Q_PROPERTY(double shadowTop READ shadowTop CONSTANT)
    Q_PROPERTY(double shadowBottom READ shadowBottom CONSTANT)

public:
    explicit KeyboardCanvas(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

    double keyboardWidth() const { return m_scene.width; }
    void setKeyboardWidth(double width);
    QVariantMap badges() const { return m_badges; }
    void setBadges(const QVariantMap& badges);
    QVariantList selected() const { return m_selected; }
    void setSelected(const QVariantList& codes);
    QVariantList pressed() const { return m_pressed; }
    void setPressed(const QVariantList& codes);
    QString accentHex() const { return m_scene.palette.accentHex; }
    void setAccentHex(const QString& hex);
    bool dark() const { return m_scene.palette.dark; }
    void setDark(bool dark);
    QColor systemAccent() const { return m_scene.systemAccent; }
    void setSystemAccent(const QColor& colour);
    int hoveredCode() const { return m_scene.hovered ? int(*m_scene.hovered) : -1; }
    int focusedCode() const { return m_scene.focused ? int(*m_scene.focused) : -1; }
    void setFocusedCode(int code);
    double shadowLeft() const { return kShadowRoomSide; }
    double shadowTop() const { return kShadowRoomTop; }
    double shadowBottom() const { return kShadowRoomBottom; }

    // The code of the key at a point of this item, or -1.
    Q_INVOKABLE int keyAt(double x, double y) const;
    // A key's rectangle in this item's coordinates (empty for a code not drawn).
    Q_INVOKABLE QRectF keyRect(int code) const;
    // The name a user sees for a key code ("Left Shift").
    Q_INVOKABLE QString keyName(int code) const;
    // The drawn key beside `code` toward an arrow key (Qt::Key_Left ...
    // Qt::Key_Down), -1 at the edge; the first key when `code` is not drawn.
    Q_INVOKABLE int keyBeside(int code, int arrowKey) const;
    // How far a key is drawn down (0 up ... 1 down) and lifted by the pointer (0 ... 1) now.
    Q_INVOKABLE double pressAmount(int code) const;
    Q_INVOKABLE double hoverAmount(int code) const;

    const KeyboardScene& scene() const { return m_scene; }

Q_SIGNALS:
    void sceneChanged();
    void hoveredCodeChanged();
    // A click on a key, with whether Shift was held.
    void tapped(int code, bool shift);

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;

private:
    void setHovered(std::optional<std::uint16_t> code);
    void changed();
    // Repaints only the keys' own rectangles.
    void updateKeys(const QSet<std::uint16_t>& codes);
    // One frame of the keys' motion.
    void step(int elapsedMs);
    void startMotion();

    // Runs while a key moves, on the animation clock of the window.
    class Ticker : public QAbstractAnimation {
    public:
        explicit Ticker(KeyboardCanvas* canvas) : QAbstractAnimation(canvas), m_canvas(canvas) {}
        int duration() const override { return -1; }

    protected:
        void updateCurrentTime(int ms) override { m_canvas->step(ms); }

    private:
        KeyboardCanvas* m_canvas;
    };

    KeyboardScene m_scene;
    QVariantMap m_badges;
    QVariantList m_selected;
    QVariantList m_pressed;
    std::optional<std::uint16_t> m_pressTarget;
    KeyMotion m_motion;
    Ticker m_ticker{this};
    int m_lastTick = 0;
    QImage m_background;
    bool m_paintedWhole = false;
    double m_backgroundWidth = 0;
    bool m_backgroundDark = false;
};

// The codes of a QML list of numbers (anything else is left out).
QSet<std::uint16_t> codeSet(const QVariantList& list);
// Badges keyed by the code in decimal: {kind: "pack" | "fun" | "mine", swatch}.
QHash<std::uint16_t, KeyBadge> badgeMap(const QVariantMap& map);

}  // namespace tacta
