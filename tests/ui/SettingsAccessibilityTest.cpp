// What a screen reader gets from the settings window: the accessibility tree
// that the AT-SPI bridge reads, walked page by page.
#include "app/AppState.h"
#include "model/PackCatalog.h"
#include "model/ResourceDirectory.h"
#include "app/SettingsTab.h"
#include "app/ViewContext.h"
#include "ui/shell/ViewEngine.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tacta;

namespace {

// The app property is required, so creation fails unless the context is passed in as an initial
// property.
const char* const kWindowQml = R"(
import QtQuick
import Tacta.Design
import Tacta.Settings
Window {
    id: window
    required property ViewContext app
    width: 1060
    height: 900
    visible: true
    SettingsView { anchors.fill: parent; app: window.app }
}
)";

// The interface pointer is borrowed from Qt's accessibility system, so a node must not be used
// after the window it came from is gone.
struct Node {
    QAccessibleInterface* iface;
    QStringList ancestorNames;  // named ancestors, nearest last
};

// Holds a settings window over the real resource packs. SetUp prepares the state and engine, open
// shows one page, and nodes then lists what assistive technology can reach on it.
class SettingsAccessibility : public ::testing::Test {
protected:
    void SetUp() override
    {
        // As when a screen reader is running: controls set up their accessible state.
        QAccessible::setActive(true);
        context.state = &state;
        state.lookUpPacksIn(catalog);
        engine = makeViewEngine();
    }
    void TearDown() override
    {
        // The window goes while accessibility is still active and the engine that created it still
        // exists.
        window.reset();
        QAccessible::setActive(false);
    }

    void open(const QString& tab)
    {
        // The tab is chosen before the window is created, so the page under test is the first one
        // shown. An unknown name makes value() throw.
        state.setSettingsTab(settingsTabFromRawValue(tab).value());
        QQmlComponent component(engine.get());
        component.setData(kWindowQml, QUrl());
        // A failed creation or a root that is not a window gives null here, and the assertion
        // below then prints the QML errors.
        window.reset(qobject_cast<QQuickWindow*>(
            component.createWithInitialProperties({{QStringLiteral("app"), QVariant::fromValue(&context)}})));
        ASSERT_TRUE(window) << component.errorString().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Lets events already queued by showing the window run before a test reads the tree.
        QCoreApplication::processEvents();
    }

    // Every visible element under `root`, with the names of its ancestors.
    static QList<Node> walk(QAccessibleInterface* root)
    {
        QList<Node> nodes;
        // The name list is passed by value, so names added on one branch do not leak into its
        // siblings.
        std::function<void(QAccessibleInterface*, QStringList)> visit = [&](QAccessibleInterface* iface,
                                                                             QStringList names) {
            // Returning here skips the element's children as well, so nothing beneath an invisible
            // element is listed.
            if (!iface || !iface->isValid() || iface->state().invisible)
                return;
            // Recorded before the element's own name is added, so ancestorNames leaves the element
            // itself out. For a text "70%" in a group "Volume" in a window "Settings", the list is
            // "Settings", "Volume".
            nodes.append({iface, names});
            const QString name = iface->text(QAccessible::Name);
            if (!name.isEmpty())
                names.append(name);
            for (int i = 0; i < iface->childCount(); ++i)
                visit(iface->child(i), names);
        };
        visit(root, {});
        return nodes;
    }

    // Walks again on each call, so a test sees what has changed since, such as a list that it has
    // opened.
    QList<Node> nodes() { return walk(QAccessible::queryAccessibleInterface(window.get())); }

    // Searches depth first through visual children, since a QML item's visual parent can differ
    // from its QObject parent. The first match wins, and null means none.
    static QQuickItem* findItem(QQuickItem* item, const QString& name)
    {
        if (item->objectName() == name)
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = findItem(child, name))
                return found;
        }
        return nullptr;
    }

    // Gives the role in hexadecimal, the form in which Qt's headers define the role values.
    static std::string describe(QAccessibleInterface* iface)
    {
        return (QString::number(int(iface->role()), 16) + u' ' + iface->text(QAccessible::Name)).toStdString();
    }
    // Member order matters: the context is built from the catalogue, and destruction runs in
    // reverse, so the window and engine go before the context, state and catalogue they use.
    PackCatalog catalog{resourceDirectory()};

    AppState state;
    ViewContext context{catalog};
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
};

class EveryPage : public SettingsAccessibility, public ::testing::WithParamInterface<const char*> {};

// Rules every page keeps: sliders tell their range, disabled controls say so,
// no empty texts, no text read a second time inside a named element, and no
// "Preview" without what it previews.
TEST_P(EveryPage, TreeTellsRangesStatesAndReadsEachTextOnce)
{
    open(QString::fromLatin1(GetParam()));
    int controls = 0;
    for (const Node& node : nodes()) {
        QAccessibleInterface* iface = node.iface;
        const QString name = iface->text(QAccessible::Name);
        const auto role = iface->role();
        if (role == QAccessible::Slider) {
            QAccessibleValueInterface* value = iface->valueInterface();
            ASSERT_NE(value, nullptr) << describe(iface);
            // Strictly greater, so a slider that leaves both limits at the same value fails.
            EXPECT_GT(value->maximumValue().toDouble(), value->minimumValue().toDouble())
                << "slider range of " << describe(iface);
        }
        // Some elements, the window among them, are not QQuickItems; the cast gives null and they
        // are passed over. isEnabled also reflects disabled ancestors, so a control inside a
        // disabled group must report itself disabled too.
        if (auto* item = qobject_cast<QQuickItem*>(iface->object())) {
            if (!item->isEnabled()) {
                EXPECT_TRUE(iface->state().disabled) << "disabled but reported enabled: " << describe(iface);
            }
        }
        if (role == QAccessible::StaticText) {
            EXPECT_FALSE(name.trimmed().isEmpty()) << "an empty text in " << node.ancestorNames.join(" / ").toStdString();
            // Matches the text as whole words: "Volume" is found in "Volume, 70%" but not in
            // "Volumes". Escaping keeps characters such as "?" literal, and the explicit groups
            // are used because \b would not match after a text that ends in a sign such as "%".
            const QRegularExpression again(QStringLiteral("(^|\\W)%1(\\W|$)").arg(QRegularExpression::escape(name)));
            for (const QString& outer : node.ancestorNames)
                EXPECT_FALSE(outer.contains(again)) << "\"" << name.toStdString() << "\" read again after \""
                                                   << outer.toStdString() << "\"";
        }
        if (role == QAccessible::Button || role == QAccessible::CheckBox || role == QAccessible::Slider)
            ++controls;
        EXPECT_NE(name, QStringLiteral("Preview")) << "a Preview button that does not say what it plays";
    }
    // An empty tree would satisfy all the checks in the loop, so finding at least one control
    // proves that they had something to test.
    EXPECT_GT(controls, 0) << "no controls found: the tree is not walked";
}

INSTANTIATE_TEST_SUITE_P(Settings, EveryPage, ::testing::Values("sounds", "stats", "general"));

// The active pack's card is checked as soon as the page opens; the others not.
TEST_F(SettingsAccessibility, ActiveCardIsCheckedWhenTheSoundsPageOpens)
{
    open(QStringLiteral("sounds"));
    const QString active = state.activeSwitchName();
    ASSERT_FALSE(active.isEmpty());
    int checked = 0;
    int cards = 0;
    for (const Node& node : nodes()) {
        const QObject* object = node.iface->object();
        // QML types get generated class names with a suffix after the type name, so the prefix is
        // compared.
        if (!object || !QByteArray(object->metaObject()->className()).startsWith("PackCard"))
            continue;
        ++cards;
        if (node.iface->state().checked) {
            ++checked;
            EXPECT_EQ(node.iface->text(QAccessible::Name), active);
        }
    }
    // With a single card, "exactly one checked" could not show that the others are unchecked.
    EXPECT_GT(cards, 1);
    EXPECT_EQ(checked, 1) << "the active card is not reported checked";
}

// The output picker's open list says which entry is in force.
TEST_F(SettingsAccessibility, OutputPickerListMarksTheCurrentEntry)
{
    open(QStringLiteral("general"));
    QQuickItem* picker = findItem(window->contentItem(), QStringLiteral("outputPicker"));
    ASSERT_NE(picker, nullptr);
    // The popup is reached as a plain QObject, so it is opened by method name and its state is
    // read by property name.
    auto* popup = picker->property("popup").value<QObject*>();
    ASSERT_NE(popup, nullptr);
    QMetaObject::invokeMethod(popup, "open");
    // opened turns true once any opening transition has ended, so waiting for it avoids reading a
    // half-open list.
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }));
    QCoreApplication::processEvents();
    int selected = 0;
    int entries = 0;
    for (const Node& node : nodes()) {
        const QObject* object = node.iface->object();
        if (!object || !QByteArray(object->metaObject()->className()).startsWith("ComboChoice"))
            continue;
        ++entries;
        // Either state tells a screen reader which entry is current, so both count.
        if (node.iface->state().selected || node.iface->state().checked) {
            ++selected;
            // No output device has been chosen in this fresh state, so the entry in force is the
            // default one.
            EXPECT_EQ(node.iface->text(QAccessible::Name), QStringLiteral("System default"));
        }
    }
    EXPECT_GE(entries, 1);
    EXPECT_EQ(selected, 1);
}

}  // namespace
