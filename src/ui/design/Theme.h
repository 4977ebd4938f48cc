#pragma once

#include "ColorScheme.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;
class QQuickWindow;

namespace tacta {

// Every size, spacing, font and colour of the views. Light or dark follows the
// desktop portal's colour scheme (else the palette's window colour), also
// while running; the application palette follows along so Fusion controls
// match. Main thread; one per process.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    // Surfaces and text.
    Q_PROPERTY(QColor window READ window NOTIFY changed)
    Q_PROPERTY(QColor base READ base NOTIFY changed)
    Q_PROPERTY(QColor text READ text NOTIFY changed)
    Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY changed)
    Q_PROPERTY(QColor tertiaryText READ tertiaryText NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor onAccent READ onAccent NOTIFY changed)
    Q_PROPERTY(QColor separator READ separator NOTIFY changed)
    Q_PROPERTY(QColor cardFill READ cardFill NOTIFY changed)
    Q_PROPERTY(QColor cardStroke READ cardStroke NOTIFY changed)
    Q_PROPERTY(QColor hoverFill READ hoverFill NOTIFY changed)
    Q_PROPERTY(QColor pressedFill READ pressedFill NOTIFY changed)
    Q_PROPERTY(QColor focusRing READ focusRing NOTIFY changed)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY changed)
    Q_PROPERTY(QColor white READ white CONSTANT)
    // Named colours (badges, pills, charts), each tuned for light and dark.
    Q_PROPERTY(QColor orange READ orange NOTIFY changed)
    Q_PROPERTY(QColor blue READ blue NOTIFY changed)
    Q_PROPERTY(QColor red READ red NOTIFY changed)
    Q_PROPERTY(QColor green READ green NOTIFY changed)
    Q_PROPERTY(QColor gray READ gray NOTIFY changed)
    Q_PROPERTY(QColor purple READ purple NOTIFY changed)
    Q_PROPERTY(QColor yellow READ yellow NOTIFY changed)
    Q_PROPERTY(QColor pink READ pink NOTIFY changed)
    Q_PROPERTY(QColor teal READ teal NOTIFY changed)
    Q_PROPERTY(QColor indigo READ indigo NOTIFY changed)
    // Red for the text of a destructive action on a button or menu: readable
    // (4.5:1) on the window, the base and every face of a push button, the
    // hovered gradient's light top included.
    Q_PROPERTY(QColor destructiveText READ destructiveText NOTIFY changed)
    // Orange for the text and symbol of a notice ("Volume is at 0%"): readable
    // (4.5:1) on the window and on the tints of it that sidebars and cards lay.
    Q_PROPERTY(QColor noticeText READ noticeText NOTIFY changed)
    // Fonts: the desktop's UI font in the text styles the views use.
    Q_PROPERTY(QFont body READ body NOTIFY changed)
    Q_PROPERTY(QFont headline READ headline NOTIFY changed)
    Q_PROPERTY(QFont title READ title NOTIFY changed)
    Q_PROPERTY(QFont title2 READ title2 NOTIFY changed)
    Q_PROPERTY(QFont title3 READ title3 NOTIFY changed)
    Q_PROPERTY(QFont callout READ callout NOTIFY changed)
    Q_PROPERTY(QFont caption READ caption NOTIFY changed)
    Q_PROPERTY(QFont caption2 READ caption2 NOTIFY changed)
    // Numbers that grow, with tabular figures.
    Q_PROPERTY(QFont numbers READ numbers NOTIFY changed)
    // Texts shown verbatim (licences), in the caption size.
    Q_PROPERTY(QFont monoCaption READ monoCaption NOTIFY changed)
    // Spacings and sizes in logical pixels.
    Q_PROPERTY(int spacingTiny MEMBER kSpacingTiny CONSTANT)
    Q_PROPERTY(int spacingSmall MEMBER kSpacingSmall CONSTANT)
    Q_PROPERTY(int spacing MEMBER kSpacing CONSTANT)
    Q_PROPERTY(int spacingLarge MEMBER kSpacingLarge CONSTANT)
    Q_PROPERTY(int pagePadding MEMBER kPagePadding CONSTANT)
    Q_PROPERTY(int pageMaxWidth MEMBER kPageMaxWidth CONSTANT)
    Q_PROPERTY(int cardRadius MEMBER kCardRadius CONSTANT)
    Q_PROPERTY(int cardPadding MEMBER kCardPadding CONSTANT)
    Q_PROPERTY(int controlRadius MEMBER kControlRadius CONSTANT)
    Q_PROPERTY(int iconSize MEMBER kIconSize CONSTANT)
    Q_PROPERTY(int focusWidth MEMBER kFocusWidth CONSTANT)

public:
    static constexpr int kSpacingTiny = 2;
    static constexpr int kSpacingSmall = 8;
    static constexpr int kSpacing = 12;
    static constexpr int kSpacingLarge = 18;
    static constexpr int kPagePadding = 24;
    static constexpr int kPageMaxWidth = 900;
    static constexpr int kCardRadius = 12;
    static constexpr int kCardPadding = 14;
    static constexpr int kControlRadius = 6;
    static constexpr int kIconSize = 16;
    static constexpr int kFocusWidth = 2;

    // Follows `source` when given (tests hand in their own), else the portal.
    // No default constructor: QML would make one theme per engine with it,
    // apart from instance(), rather than ask create().
    explicit Theme(std::unique_ptr<ColorSchemeSource> source, QObject* parent = nullptr);
    ~Theme() override;

    // The process-wide theme every QML engine shares, made on first use.
    static Theme& instance();
    static Theme* create(QQmlEngine*, QJSEngine*);

    // Forces light or dark (screenshots); none follows the desktop again.
    void setForcedDark(std::optional<bool> dark);

    bool dark() const { return m_dark; }
    QPalette palette() const { return m_palette; }
    QColor window() const { return m_palette.color(QPalette::Window); }
    QColor base() const { return m_palette.color(QPalette::Base); }
    QColor text() const { return m_palette.color(QPalette::WindowText); }
    QColor secondaryText() const { return withAlpha(text(), 0.62); }
    QColor tertiaryText() const { return withAlpha(text(), 0.38); }
    QColor accent() const { return m_palette.color(QPalette::Highlight); }
    QColor onAccent() const { return m_palette.color(QPalette::HighlightedText); }
    QColor separator() const { return withAlpha(text(), m_dark ? 0.16 : 0.12); }
    QColor cardFill() const { return withAlpha(text(), m_dark ? 0.07 : 0.045); }
    QColor cardStroke() const { return withAlpha(text(), m_dark ? 0.10 : 0.07); }
    QColor hoverFill() const { return withAlpha(text(), 0.07); }
    QColor pressedFill() const { return withAlpha(text(), 0.13); }
    // Never the accent: selected cards, rows and keys are drawn in the
    // accent, and the keyboard focus must not look like a selection. Nearly
    // the text colour, but no text or border colour itself.
    QColor focusRing() const { return withAlpha(text(), 0.95); }
    QColor shadow() const { return QColor(0, 0, 0, 64); }
    QColor white() const { return Qt::white; }
    QColor orange() const { return named(0); }
    QColor blue() const { return named(1); }
    QColor red() const { return named(2); }
    QColor green() const { return named(3); }
    QColor gray() const { return named(4); }
    QColor purple() const { return named(5); }
    QColor yellow() const { return named(6); }
    QColor pink() const { return named(7); }
    QColor teal() const { return named(8); }
    QColor indigo() const { return named(9); }
    QColor destructiveText() const { return QColor::fromRgb(m_dark ? 0xffc0c0 : 0xa51d2d); }
    QColor noticeText() const;

    QFont body() const { return m_font; }
    QFont headline() const { return scaled(1.0, QFont::DemiBold); }
    QFont title() const { return scaled(1.9, QFont::Bold); }
    QFont title2() const { return scaled(1.5, QFont::Bold); }
    QFont title3() const { return scaled(1.15, QFont::Normal); }
    QFont callout() const { return scaled(0.93, QFont::Normal); }
    QFont caption() const { return scaled(0.86, QFont::Normal); }
    QFont caption2() const { return scaled(0.8, QFont::Normal); }
    QFont numbers() const;
    QFont monoCaption() const;

    // A colour from a pack's hex text (see colorFromHex); views never parse colours.
    Q_INVOKABLE QColor colorFromHex(const QString& hex) const;
    // `color` at `opacity` (0 to 1) times its own.
    Q_INVOKABLE QColor withAlpha(const QColor& color, double opacity) const;
    // A named colour by its name ("orange", "blue", ...); gray for any other.
    Q_INVOKABLE QColor namedColor(const QString& name) const;
    // `tint` as the fill of a button with white text: deepened where white
    // on it would read below 4.5:1 (the dark scheme's accent is lighter).
    Q_INVOKABLE QColor fillUnderWhite(const QColor& tint) const;

    // Gives `window` and its popups the theme's palette now and whenever the
    // theme changes: Qt Quick Controls read their palette once per process,
    // not on change.
    void follow(QQuickWindow* window);

    // The palette Fusion draws with for a desktop palette and a wish for dark.
    static QPalette paletteFor(const QPalette& desktop, bool dark);
    static bool isDarkPalette(const QPalette& palette);

Q_SIGNALS:
    void changed();

private Q_SLOTS:
    void paintClosedPopup();

private:
    void update();
    void paint(QQuickWindow* window);
    QColor named(int index) const;
    QFont scaled(double factor, QFont::Weight weight) const;

    std::unique_ptr<ColorSchemeSource> m_source;
    std::optional<bool> m_forcedDark;
    QPalette m_desktopPalette;
    QPalette m_palette;
    QFont m_font;
    bool m_dark = false;
};

}  // namespace tacta
