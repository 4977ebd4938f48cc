// The first-run window walked as a new user walks it, on a real display
// server, in a light and a dark desktop (the real portal's scheme): on sway
// through the permission step, the grant faked at the access check's
// interface (the application state's key access), and on X11 with the grant
// held, where the step stays to offer taking it back. At every step, as the
// window draws it, the main button's text reads 4.5:1 or more on its face, a
// filled button shows its fill, and no text of the page is drawn over
// another part of it.
#include "FirstRunDesktop.h"
#include "app/AppState.h"
#include "app/OnboardingFlow.h"
#include "app/ViewContext.h"
#include "app/WindowOpener.h"
#include "model/PackCatalog.h"
#include "model/ResourceDirectory.h"
#include "support/Contrast.h"
#include "ui/design/Theme.h"
#include "ui/shell/WindowManager.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

using tacta::KeyAccess;
using tacta::test::FirstRunDesktop;
using tacta::test::contrast;

// Generous: a busy machine, and the window's page comes in with a short animation.
bool eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 60000); }

QQuickItem* shown(QQuickWindow* window, const char* name)
{
    for (QQuickItem* item : window->findChildren<QQuickItem*>(QLatin1String(name))) {
        if (item->isVisible())
            return item;
    }
    return nullptr;
}

bool showsText(QQuickWindow* window, const char* text)
{
    const auto items = window->findChildren<QQuickItem*>();
    return std::any_of(items.cbegin(), items.cend(), [text](const QQuickItem* item) {
        return item->isVisible() && item->inherits("QQuickText") && item->property("text").toString() == QLatin1String(text);
    });
}

// The step's page, once it has come in (its entrance animation ends at x 0, opaque).
QQuickItem* settledPage(QQuickWindow* window)
{
    QQuickItem* area = shown(window, "pageArea");
    if (!area)
        return nullptr;
    auto* content = area->property("contentItem").value<QQuickItem*>();
    if (!content || content->childItems().isEmpty())
        return nullptr;
    auto* page = content->childItems().constFirst()->property("item").value<QQuickItem*>();
    return page && page->opacity() == 1.0 && page->x() == 0.0 ? page : nullptr;
}

QRect onShot(const QQuickItem* item, qreal width, qreal height, qreal scale)
{
    const QRectF scene = item->mapRectToScene(QRectF(0, 0, width, height));
    return QRectF(scene.topLeft() * scale, scene.size() * scale).toAlignedRect();
}

int channelDistance(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// The main button as drawn: its text reads on its face, and a filled one shows its fill.
void expectMainButtonReads(QQuickWindow* window, const QString& step)
{
    QQuickItem* primary = shown(window, "primaryButton");
    // A disabled button (the permission step before the grant) is not read as text to act on.
    if (!primary || !primary->isEnabled())
        return;
    const QImage shot = window->grabWindow();
    ASSERT_FALSE(shot.isNull());
    const qreal scale = shot.devicePixelRatio();
    // Within its rounded edge.
    const QRect face = onShot(primary, primary->width(), primary->height(), scale).adjusted(4, 4, -4, -4);
    const tacta::test::Surface drawn = tacta::test::surfaceIn(shot, face);
    const QString text = primary->property("text").toString();
    EXPECT_GE(contrast(drawn.text, drawn.background), 4.5)
        << step.toStdString() << ": \"" << text.toStdString() << "\" is drawn " << drawn.text.name().toStdString()
        << " on " << drawn.background.name().toStdString();
    if (primary->property("prominent").toBool()) {
        // The pointer that clicked may rest on it: its hovered shade then.
        const QColor fill = primary->property("fill").value<QColor>();
        const QColor hovered = fill.darker(108);
        EXPECT_LE(std::min(channelDistance(drawn.background, fill), channelDistance(drawn.background, hovered)), 6)
            << step.toStdString() << ": \"" << text.toStdString() << "\" is drawn on "
            << drawn.background.name().toStdString() << ", not on its fill " << fill.name().toStdString();
    }
}

void textsIn(QQuickItem* item, QList<QQuickItem*>& texts)
{
    if (!item->isVisible() || item->opacity() == 0.0)
        return;
    if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty())
        texts << item;
    for (QQuickItem* child : item->childItems())
        textsIn(child, texts);
}

// Every text of a row of the page stays off the other rows, as drawn (a text
// longer than the room its layout gave it is drawn past its box).
void expectNothingOverlaps(QQuickWindow* window, QQuickItem* page, const QString& step)
{
    const qreal scale = window->devicePixelRatio();
    QList<QQuickItem*> rows;
    for (QQuickItem* row : page->childItems()) {
        // Spacers draw nothing.
        const bool spacer = QByteArray(row->metaObject()->className()) == "QQuickItem" && row->childItems().isEmpty();
        if (row->isVisible() && row->opacity() > 0.0 && row->height() > 0 && !spacer)
            rows << row;
    }
    for (QQuickItem* row : rows) {
        QList<QQuickItem*> texts;
        textsIn(row, texts);
        const QRect own = onShot(row, row->width(), row->height(), scale).adjusted(-1, -1, 1, 1);
        for (QQuickItem* text : texts) {
            const qreal width = std::max(text->width(), text->property("contentWidth").toReal());
            const qreal height = std::max(text->height(), text->property("contentHeight").toReal());
            const QRect drawn = onShot(text, width, height, scale).adjusted(1, 1, -1, -1);
            // A row the layout gave less room than its text needs (a line
            // that wrapped after the row was measured) runs into the spacing
            // below it, and the next row then sits on it.
            EXPECT_LE(drawn.bottom(), own.bottom())
                << step.toStdString() << ": \"" << text->property("text").toString().left(60).toStdString()
                << "\" is drawn " << drawn.bottom() - own.bottom() << " px below its row";
            for (QQuickItem* other : rows) {
                if (other == row)
                    continue;
                const QRect box = onShot(other, other->width(), other->height(), scale).adjusted(1, 1, -1, -1);
                EXPECT_FALSE(drawn.intersects(box))
                    << step.toStdString() << ": \"" << text->property("text").toString().left(60).toStdString()
                    << "\" is drawn over " << other->metaObject()->className();
            }
        }
    }
}

class FirstRunWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(FirstRunDesktop::s_shown, nullptr);
        context.state = &state;
        state.lookUpPacksIn(catalog);
    }

    const FirstRunDesktop& desktop() const { return *FirstRunDesktop::s_shown; }

    bool schemeBecomes(bool dark) const
    {
        return desktop().setDark(dark) && eventually([dark] { return tacta::Theme::instance().dark() == dark; });
    }

    // With TACTA_FIRSTRUN_SHOTS naming a folder, each step as drawn goes
    // there, for a person to look at.
    void keepShot(QQuickWindow* window, const QString& step, qsizetype index) const
    {
        const QString folder = qEnvironmentVariable("TACTA_FIRSTRUN_SHOTS");
        if (folder.isEmpty())
            return;
        const QString name = QStringLiteral("%1-%2-%3-%4.png")
                                 .arg(desktop().wayland ? "sway" : "x11", tacta::Theme::instance().dark() ? "dark" : "light")
                                 .arg(index, 2, 10, QLatin1Char('0'))
                                 .arg(QString(step).replace(' ', '-'));
        EXPECT_TRUE(window->grabWindow().save(folder + '/' + name)) << name.toStdString();
    }

    // Checks the step on screen; false when it is not there to check.
    bool checkStep(QQuickWindow* window, tacta::OnboardingFlow& flow, QStringList& seen)
    {
        QQuickItem* page = nullptr;
        if (!eventually([&] { return (page = settledPage(window)) != nullptr; }))
            return false;
        const QString step = flow.stepRaw() + (state.keyAccess() == KeyAccess::granted ? QString() : " (not allowed)");
        seen << step;
        keepShot(window, step, seen.size());
        expectMainButtonReads(window, step);
        expectNothingOverlaps(window, page, step);
        return true;
    }

    static void click(QQuickWindow* window, QQuickItem* item)
    {
        QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    // Welcome to Done with Continue, then back to Welcome with Back, checking each step.
    void walk(bool dark, bool grantHeld)
    {
        ASSERT_TRUE(schemeBecomes(dark)) << "the portal's scheme never reached the theme";
        state.setKeyAccess(grantHeld ? KeyAccess::granted : KeyAccess::notAllowed);
        state.setOnboardingStep(tacta::OnboardingStep::Welcome);
        auto windows = std::make_shared<tacta::WindowManager>(context);
        windows->openWindow(tacta::window::kOnboarding);
        QQuickWindow* window = windows->window(tacta::window::kOnboarding);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        auto* flow = window->findChild<tacta::OnboardingFlow*>();
        ASSERT_NE(flow, nullptr);
        // A grant the helper gave: the permission step stays, to take it back.
        if (grantHeld)
            flow->setTakeBackOffered([] { return true; });

        QStringList seen;
        for (int guard = 0; guard < 12 && flow->stepRaw() != QStringLiteral("finish"); ++guard) {
            ASSERT_TRUE(checkStep(window, *flow, seen)) << "the step " << flow->stepRaw().toStdString() << " never settled";
            const QString step = flow->stepRaw();
            if (step == QStringLiteral("permission") && state.keyAccess() != KeyAccess::granted) {
                // The access check finds the grant: the step says so, then goes on.
                state.setKeyAccess(KeyAccess::granted);
                ASSERT_TRUE(eventually([&] { return flow->stepRaw() != step || showsText(window, "All set"); }));
                ASSERT_TRUE(checkStep(window, *flow, seen));
                if (flow->stepRaw() != step)
                    continue;
            }
            QQuickItem* primary = shown(window, "primaryButton");
            ASSERT_NE(primary, nullptr) << step.toStdString();
            click(window, primary);
            ASSERT_TRUE(eventually([&] { return flow->stepRaw() != step; })) << "Continue did not leave " << step.toStdString();
        }
        ASSERT_TRUE(checkStep(window, *flow, seen));
        while (flow->stepRaw() != QStringLiteral("welcome")) {
            const QString step = flow->stepRaw();
            QQuickItem* back = shown(window, "backButton");
            ASSERT_NE(back, nullptr) << "no Back on " << step.toStdString();
            click(window, back);
            ASSERT_TRUE(eventually([&] { return flow->stepRaw() != step; })) << "Back did not leave " << step.toStdString();
            ASSERT_TRUE(checkStep(window, *flow, seen));
        }
        EXPECT_TRUE(seen.contains(QStringLiteral("permission"))) << "the walk never met the permission step: "
                                                                 << seen.join(", ").toStdString();
        EXPECT_TRUE(seen.contains(QStringLiteral("finish"))) << seen.join(", ").toStdString();
        window->close();
    }

    tacta::PackCatalog catalog{tacta::resourceDirectory()};
    tacta::AppState state;
    tacta::ViewContext context{catalog};
};

class FirstRunOnX11 : public FirstRunWalk {};
class FirstRunOnSway : public FirstRunWalk {};

TEST_F(FirstRunOnX11, WithTheGrantHeldEveryStepsMainButtonReadsLightAndDark)
{
    if (desktop().wayland)
        GTEST_SKIP() << "this process runs on sway";
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        walk(dark, true);
    }
}

TEST_F(FirstRunOnSway, ThroughThePermissionStepEveryStepsMainButtonReadsLightAndDark)
{
    if (!desktop().wayland)
        GTEST_SKIP() << "run with --gtest_filter=FirstRunOnSway.*";
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        walk(dark, false);
    }
}

}  // namespace
