#include "Theme.h"

#include "ColorScheme.h"
#include "HexColor.h"
#include "ReadableFill.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQuickTemplates2/private/qquicktheme_p.h>

#include <array>

namespace tacta {

namespace {

struct NamedColor {
    const char* name;
    QRgb light;
    QRgb dark;
};

// Deep enough in light mode to carry a white symbol, brighter in dark mode.
constexpr std::array kNamedColors{
    NamedColor{"orange", 0xe66100, 0xff7800}, NamedColor{"blue", 0x1c71d8, 0x3584e4},
    NamedColor{"red", 0xc01c28, 0xe01b24},    NamedColor{"green", 0x26a269, 0x2ec27e},
    NamedColor{"gray", 0x77767b, 0x8d8c91},   NamedColor{"purple", 0x813d9c, 0x9141ac},
    NamedColor{"yellow", 0xc88800, 0xe5a50a}, NamedColor{"pink", 0xc2185b, 0xe64980},
    NamedColor{"teal", 0x0f8a8a, 0x1ca9a9},   NamedColor{"indigo", 0x5856d6, 0x5e5ce6},
};
constexpr int kGrayIndex = 4;

QPalette builtInPalette(bool dark)
{
    QPalette p;
    const QColor window = dark ? QColor(0x2a, 0x2a, 0x2c) : QColor(0xf6, 0xf5, 0xf4);
    const QColor base = dark ? QColor(0x1e, 0x1e, 0x20) : QColor(0xff, 0xff, 0xff);
    const QColor text = dark ? QColor(0xf2, 0xf2, 0xf2) : QColor(0x1f, 0x1f, 0x21);
    const QColor button = dark ? QColor(0x3a, 0x3a, 0x3d) : QColor(0xfb, 0xfb, 0xfb);
    const QColor highlight = dark ? QColor(0x35, 0x84, 0xe4) : QColor(0x1c, 0x71, 0xd8);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, dark ? window.lighter(110) : window.darker(103));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, highlight);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, dark ? QColor(0x8e, 0x8e, 0x93) : QColor(0x8a, 0x8a, 0x8e));
    p.setColor(QPalette::Light, dark ? button.lighter(130) : Qt::white);
    p.setColor(QPalette::Midlight, dark ? button.lighter(115) : button.darker(105));
    // The style draws scroll bar handles in Mid (Dark while pressed) at three
    // quarters' opacity, and popup borders in Mid: both must stand out from the
    // window, so dark mode lightens them rather than darkening the button.
    p.setColor(QPalette::Mid, dark ? QColor(0x8e, 0x8e, 0x93) : QColor(0x66, 0x66, 0x6b));
    p.setColor(QPalette::Dark, dark ? QColor(0xb0, 0xb0, 0xb4) : QColor(0x4f, 0x4f, 0x53));
    p.setColor(QPalette::Shadow, Qt::black);
    const QColor disabledText = dark ? QColor(0x7a, 0x7a, 0x7e) : QColor(0xa0, 0xa0, 0xa4);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Highlight, dark ? QColor(0x50, 0x50, 0x54) : QColor(0xc8, 0xc8, 0xcc));
    return p;
}

// Sets every role of a QML palette object (QQuickPalette or one of its groups).
void setRoles(QObject* target, const QPalette& palette, QPalette::ColorGroup group)
{
    static const std::array<std::pair<const char*, QPalette::ColorRole>, 19> roles{{
        {"alternateBase", QPalette::AlternateBase}, {"base", QPalette::Base},
        {"brightText", QPalette::BrightText},       {"button", QPalette::Button},
        {"buttonText", QPalette::ButtonText},       {"dark", QPalette::Dark},
        {"highlight", QPalette::Highlight},         {"highlightedText", QPalette::HighlightedText},
        {"light", QPalette::Light},                 {"link", QPalette::Link},
        {"mid", QPalette::Mid},                     {"midlight", QPalette::Midlight},
        {"shadow", QPalette::Shadow},               {"text", QPalette::Text},
        {"toolTipBase", QPalette::ToolTipBase},     {"toolTipText", QPalette::ToolTipText},
        {"window", QPalette::Window},               {"windowText", QPalette::WindowText},
        {"placeholderText", QPalette::PlaceholderText},
    }};
    for (const auto& [name, role] : roles)
        target->setProperty(name, palette.color(group, role));
}

// Sets every role of `owner`'s palette (a window's or a popup's).
void applyPalette(QObject* owner, const QPalette& palette)
{
    auto* quickPalette = owner->property("palette").value<QObject*>();
    if (!quickPalette)
        return;
    setRoles(quickPalette, palette, QPalette::Active);
    for (const auto& [name, group] : {std::pair{"inactive", QPalette::Inactive}, std::pair{"disabled", QPalette::Disabled}}) {
        if (auto* colorGroup = quickPalette->property(name).value<QObject*>())
            setRoles(colorGroup, palette, group);
    }
}

// The popups (menus, tooltips, dialogs, combo box lists) a window shows. Qt
// 6.4 passes a plain window's palette on to a popup only when the popup is
// made or moved elsewhere, so one made before the window had its palette, or
// before the theme changed, keeps the style's light one. The tooltip that
// attached ToolTip properties show is one per engine, a child of it.
QList<QObject*> popupsOf(QQuickWindow* window)
{
    QList<QObject*> popups;
    const auto add = [&popups](const QObject* root, Qt::FindChildOptions options) {
        for (QObject* child : root->findChildren<QObject*>(QString(), options)) {
            if (child->inherits("QQuickPopup"))
                popups.append(child);
        }
    };
    add(window, Qt::FindChildrenRecursively);
    if (QQmlEngine* engine = qmlEngine(window))
        add(engine, Qt::FindDirectChildrenOnly);
    return popups;
}

}  // namespace

Theme::Theme(std::unique_ptr<ColorSchemeSource> source, QObject* parent)
    : QObject(parent), m_source(source ? std::move(source) : std::make_unique<PortalColorScheme>(QDBusConnection::sessionBus()))
{
    if (qGuiApp)
        m_desktopPalette = QGuiApplication::palette();
    connect(m_source.get(), &ColorSchemeSource::changed, this, &Theme::update);
    update();
}

Theme::~Theme() = default;

Theme& Theme::instance()
{
    static Theme* theme = new Theme(nullptr, qApp);
    return *theme;
}

Theme* Theme::create(QQmlEngine*, QJSEngine*)
{
    Theme* theme = &instance();
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

void Theme::setForcedDark(std::optional<bool> dark)
{
    m_forcedDark = dark;
    update();
}

void Theme::follow(QQuickWindow* window)
{
    paint(window);
    connect(this, &Theme::changed, window, [this, window] { paint(window); });
}

void Theme::paint(QQuickWindow* window)
{
    // What a control or popup falls back on while it has no window to take a
    // palette from (one made in a page being loaded, a tooltip before it
    // shows); the style sets its own light one when the first engine loads it.
    if (QQuickTheme* style = QQuickTheme::instance())
        style->setPalette(QQuickTheme::System, m_palette);
    applyPalette(window, m_palette);
    window->setColor(this->window());
    for (QObject* popup : popupsOf(window)) {
        // An open popup's items would keep their colours on the new
        // background until it shows again: it changes once it has closed.
        if (popup->property("visible").toBool())
            connect(popup, SIGNAL(closed()), this, SLOT(paintClosedPopup()), Qt::UniqueConnection);
        else
            applyPalette(popup, m_palette);
    }
}

void Theme::paintClosedPopup()
{
    QObject* popup = sender();
    disconnect(popup, SIGNAL(closed()), this, SLOT(paintClosedPopup()));
    applyPalette(popup, m_palette);
}

bool Theme::isDarkPalette(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

QPalette Theme::paletteFor(const QPalette& desktop, bool dark)
{
    // The desktop's own palette when it already has the wished-for lightness.
    return readablePalette(isDarkPalette(desktop) == dark ? desktop : builtInPalette(dark));
}

void Theme::update()
{
    bool dark = isDarkPalette(m_desktopPalette);
    if (m_forcedDark)
        dark = *m_forcedDark;
    else if (const auto wish = m_source->prefersDark())
        dark = *wish;
    m_dark = dark;
    m_palette = paletteFor(m_desktopPalette, dark);
    if (qGuiApp) {
        QGuiApplication::setPalette(m_palette);
        m_font = QGuiApplication::font();
    }
    Q_EMIT changed();
}

QColor Theme::named(int index) const
{
    const NamedColor& c = kNamedColors[size_t(index)];
    return QColor::fromRgb(m_dark ? c.dark : c.light);
}

QColor Theme::namedColor(const QString& name) const
{
    for (size_t i = 0; i < kNamedColors.size(); ++i) {
        if (name == QLatin1String(kNamedColors[i].name))
            return named(int(i));
    }
    return named(kGrayIndex);
}

QFont Theme::scaled(double factor, QFont::Weight weight) const
{
    QFont font = m_font;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else
        font.setPixelSize(qRound(font.pixelSize() * factor));
    font.setWeight(weight);
    return font;
}

QFont Theme::numbers() const
{
    // The desktop fonts Debian ships (DejaVu, Cantarell, Noto) draw digits
    // tabular by default; Qt 6.4 cannot ask for the feature itself.
    return m_font;
}

QFont Theme::monoCaption() const
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFont caption = this->caption();
    if (caption.pointSizeF() > 0)
        font.setPointSizeF(caption.pointSizeF());
    else
        font.setPixelSize(caption.pixelSize());
    return font;
}

QColor Theme::colorFromHex(const QString& hex) const
{
    return tacta::colorFromHex(hex);
}

QColor Theme::fillUnderWhite(const QColor& tint) const
{
    constexpr double kReadable = 4.5;
    return readableFill(tint, white(), kReadable);
}

QColor Theme::noticeText() const
{
    // The deepest tint a notice sits on: the sidebar's sound block on its column.
    const QColor surface = blended(text(), 0.10, blended(text(), 0.07, window()));
    constexpr double kReadable = 4.6;
    return standOutFrom(orange(), surface, kReadable);
}

QColor Theme::withAlpha(const QColor& color, double opacity) const
{
    QColor c = color;
    c.setAlphaF(float(color.alphaF() * std::clamp(opacity, 0.0, 1.0)));
    return c;
}

}  // namespace tacta
