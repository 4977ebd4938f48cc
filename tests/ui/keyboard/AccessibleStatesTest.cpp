// What a screen reader reads from the Keyboard page: the states of its
// controls through Qt's accessibility interfaces, as AT-SPI gets them.
#include "app/AppState.h"
#include "model/ResourceDirectory.h"
#include "app/ViewContext.h"
#include "model/PackCatalog.h"
#include "ui/keyboard/KeyboardPageModel.h"
#include "ui/shell/ViewEngine.h"
#include "KeyboardPageWindow.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

QAccessible::State stateOf(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->state() : QAccessible::State();
}

class KeyboardPageAccessible : public ::testing::Test {
protected:
    void SetUp() override
    {
        context.state = &state;
        state.lookUpPacksIn(catalog);
        tacta::addViewImportPaths(engine);
        QString error;
        window = tacta::test::openKeyboardPageWindow(engine, context, error);
        ASSERT_TRUE(window) << error.toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        page = window->property("page").value<QQuickItem*>();
        model = page->property("model").value<tacta::KeyboardPageModel*>();
        ASSERT_NE(model, nullptr);
    }

    // Every item under the page (delegates of repeaters are items, not QObject children).
    QList<QQuickItem*> items() const { return itemsUnder(page); }
    static QList<QQuickItem*> itemsUnder(QQuickItem* top)
    {
        QList<QQuickItem*> out;
        QList<QQuickItem*> todo{top};
        while (!todo.isEmpty()) {
            QQuickItem* item = todo.takeFirst();
            out.append(item);
            todo.append(item->childItems());
        }
        return out;
    }

    // The visible item a screen reader names so, with the given role.
    QQuickItem* named(const QString& accessibleName, QAccessible::Role role = QAccessible::Button) const
    {
        for (QQuickItem* item : items()) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
            if (iface && item->isVisible() && iface->role() == role && iface->text(QAccessible::Name) == accessibleName)
                return item;
        }
        return nullptr;
    }
    tacta::PackCatalog catalog{tacta::resourceDirectory()};

    tacta::AppState state;
    tacta::ViewContext context{catalog};
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* page = nullptr;
    tacta::KeyboardPageModel* model = nullptr;
};

TEST_F(KeyboardPageAccessible, SelectionChoiceAndDisabledControlsAreTold)
{
    model->tap(0, false);
    QQuickItem* keyA = named(QStringLiteral("A"));
    QQuickItem* keyS = named(QStringLiteral("S"));
    ASSERT_NE(keyA, nullptr);
    ASSERT_NE(keyS, nullptr);
    EXPECT_TRUE(stateOf(keyA).selected);
    EXPECT_FALSE(stateOf(keyS).selected);

    // Without an own sound, the volume and the reset are off, and say so.
    QQuickItem* reset = page->findChild<QQuickItem*>(QStringLiteral("resetButton"));
    QQuickItem* volume = page->findChild<QQuickItem*>(QStringLiteral("volumeSlider"));
    ASSERT_NE(reset, nullptr);
    ASSERT_NE(volume, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reset->isVisible(); }));
    // This Qt never sets the disabled state of Qt Quick items, so the reason is told instead.
    EXPECT_FALSE(reset->isEnabled());
    EXPECT_FALSE(volume->isEnabled());
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(reset)->text(QAccessible::Description).isEmpty());
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(volume)->text(QAccessible::Description).isEmpty());

    // The slider reads its range and value.
    QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(volume)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(value->minimumValue().toDouble(), 0);
    EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), 1.0);

    // A fun sound for A: its row reads as chosen, the others not; reset turns on.
    QQuickItem* chosen = nullptr;
    QQuickItem* other = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QQuickItem* item : items()) {
            if (item->property("isChosen").isValid() && item->property("swatch").isValid() && item->isVisible())
                (chosen ? other : chosen) = item;
            if (chosen && other)
                return true;
        }
        return false;
    }));
    QMetaObject::invokeMethod(chosen, "choose");
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen->property("isChosen").toBool(); }));
    EXPECT_TRUE(stateOf(chosen).checked);
    EXPECT_TRUE(stateOf(chosen).checkable);
    EXPECT_FALSE(stateOf(other).checked);
    EXPECT_TRUE(reset->isEnabled());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(reset)->text(QAccessible::Description).isEmpty());
}

TEST_F(KeyboardPageAccessible, DialogsAreNamedByTheirQuestion)
{
    // Two profiles, so the active one can be deleted.
    model->toolbar()->openSheet(QStringLiteral("new"));
    QQuickItem* dialog = nullptr;
    auto findDialog = [&] {
        dialog = nullptr;
        for (QQuickItem* item : itemsUnder(window->contentItem())) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
            if (iface && iface->role() == QAccessible::Dialog && item->isVisible())
                dialog = item;
        }
        return dialog != nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor(findDialog));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog)->text(QAccessible::Name), model->toolbar()->sheetTitle());
    EXPECT_FALSE(model->toolbar()->sheetTitle().isEmpty());
}

}  // namespace
