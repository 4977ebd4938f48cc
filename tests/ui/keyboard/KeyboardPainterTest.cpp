/*
 * Paints keyboard scenes into an off-screen image and compares single pixels with expected
 * colours. A test builds a scene, changes one aspect of it, renders it and samples points worked
 * out from KeyboardGeometry. Colours are compared by a summed channel difference with a limit, so
 * small differences in shade pass; only the last check asks for equal images.
 */
#include "ui/keyboard/KeyboardPainter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace tacta;

namespace {

// scene() and cap() must share this width: cap() measures its own geometry, and its points would
// miss the keys in an image rendered at another width.
constexpr double kWidth = 800;

QImage render(const KeyboardScene& scene)
{
    const KeyboardGeometry g(scene.width);
    QImage image(int(g.width + 2 * kShadowRoomSide), int(g.height + kShadowRoomTop + kShadowRoomBottom),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; without this fill, two renders of the same scene
    // could differ where nothing is painted.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.translate(kShadowRoomSide, kShadowRoomTop);
    paintKeyboard(p, scene);
    return image;
}

QColor at(const QImage& image, QPointF keyboardPoint)
{
    // The same offset as the translation in render(), so callers can use plain keyboard
    // coordinates.
    return image.pixelColor(int(keyboardPoint.x() + kShadowRoomSide), int(keyboardPoint.y() + kShadowRoomTop));
}

int distance(const QColor& a, const QColor& b)
{
    // Ranges from 0 to 765; alpha is left out.
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

KeyboardScene scene(bool dark = false)
{
    KeyboardScene s;
    s.width = kWidth;
    s.palette = {dark, "#3A76E0"};
    s.systemAccent = QColor(0xE0, 0x1B, 0x24);
    return s;
}

// The lookup result is dereferenced directly, so the code must belong to a drawn key.
QRectF cap(std::uint16_t code) { return KeyboardGeometry(kWidth).capRect(*LayoutKey::find(code)); }

TEST(KeyboardPainter, PlateAndCapsFollowTheScheme)
{
    struct Case {
        bool dark;
        QColor plate;
        QColor alphaTop;
    };
    // The two plates are about 143 apart in each channel, 429 in sum, so a limit of 6 can't
    // confuse the schemes.
    const Case cases[] = {
        {false, QColor::fromRgbF(0.62f, 0.62f, 0.62f), QColor::fromRgbF(0.985f, 0.985f, 0.985f)},
        {true, QColor::fromRgbF(0.06f, 0.06f, 0.06f), QColor::fromRgbF(0.24f, 0.24f, 0.24f)},
    };
    const KeyboardGeometry g(kWidth);
    for (const Case& c : cases) {
        const QImage image = render(scene(c.dark));
        EXPECT_LE(distance(at(image, {0.55 * g.pad + 3, g.height / 2}), c.plate), 6) << c.dark;
        // Q's face, between its top and its label.
        const QRectF q = cap(12);
        EXPECT_LE(distance(at(image, {q.center().x(), q.top() + 0.25 * q.height()}), c.alphaTop), 36) << c.dark;
        // Enter keeps the accent in both schemes.
        const QRectF enter = cap(36);
        EXPECT_LE(distance(at(image, {enter.center().x() + 10, enter.top() + 0.4 * enter.height()}),
                           QColor(0x3A, 0x76, 0xE0)),
                  24)
            << c.dark;
    }
}

TEST(KeyboardPainter, SelectionRingPressTintAndBadge)
{
    const QRectF a = cap(0);
    // This point lies outside the cap, so a change of the key's face alone would not turn it to
    // the accent.
    const QPointF justOutside(a.left() - 1.2, a.center().y());
    const QPointF face(a.center().x(), a.top() + 0.3 * a.height());
    const QPointF badge(a.right() - 0.07 * KeyboardGeometry(kWidth).unit - 5, a.top() + 0.07 * KeyboardGeometry(kWidth).unit + 5);

    KeyboardScene plain = scene();
    const QImage before = render(plain);

    KeyboardScene selected = scene();
    selected.selected = {0};
    EXPECT_LE(distance(at(render(selected), justOutside), selected.systemAccent), 90);
    EXPECT_GT(distance(at(before, justOutside), selected.systemAccent), 200);

    KeyboardScene pressed = scene();
    pressed.pressed = {0};
    const QColor tinted = at(render(pressed), face);
    EXPECT_GT(distance(tinted, at(before, face)), 20);

    KeyboardScene marked = scene();
    marked.badges = {{0, {KeyBadge::Kind::Pack, "#2E8B57"}}};
    EXPECT_LE(distance(at(render(marked), badge), QColor(0x2E, 0x8B, 0x57)), 30);
    EXPECT_GT(distance(at(before, badge), QColor(0x2E, 0x8B, 0x57)), 200);

    // Codes with no drawn key change nothing.
    KeyboardScene stray = scene();
    stray.selected = {300};
    stray.pressed = {200};
    stray.badges = {{250, {KeyBadge::Kind::Fun, {}}}};
    EXPECT_EQ(render(stray), before);
}

}  // namespace
