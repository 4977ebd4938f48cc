// The Keyboard page in a real window on a private X server, with the real
// audio controller playing into a private PulseAudio server: keys pressed
// through XTEST select drawn keys, Tab still moves the focus, and each press
// is heard once, from the system-wide key path only. The settings window's
// content is shown too, to reach the page as a user does: by the sidebar and
// from the first run.
#include "app/AppState.h"
#include "model/ResourceDirectory.h"
#include "app/AudioController.h"
#include "app/SessionAudio.h"
#include "model/DataFolder.h"
#include "model/PackCatalog.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "platform/SecureInput.h"
#include "app/ViewContext.h"
#include "support/pulse/PulseServer.h"
#include "ui/keyboard/KeyboardPageModel.h"
#include "ui/shell/ViewEngine.h"
#include "../KeyboardPageWindow.h"
#include "../../OnDisplay.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using namespace std::chrono_literals;

using tacta::test::waitUntil;
using tacta::test::xdotool;

namespace {

constexpr float kHeard = 0.05f;
constexpr std::size_t kQuietFrames = 48000 * 20 / 1000;
// A press's sound has faded this long after it began.
constexpr std::size_t kSoundFrames = 48000 * 400 / 1000;

bool pressKey(const QString& name)
{
    return xdotool({QStringLiteral("key"), name});
}

// A visible item under `root` (popups included: they lie in the window's
// overlay) for which `match` holds.
QQuickItem* findItem(QQuickItem* root, const std::function<bool(QQuickItem*)>& match)
{
    QList<QQuickItem*> todo{root};
    while (!todo.isEmpty()) {
        QQuickItem* item = todo.takeFirst();
        if (!item->isVisible())
            continue;
        if (item != root && match(item))
            return item;
        todo.append(item->childItems());
    }
    return nullptr;
}

// A real click of the pointer in the middle of an item.
bool clickItem(const QQuickItem& item)
{
    const QPoint at = item.mapToGlobal(QPointF(item.width() / 2, item.height() / 2)).toPoint();
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                    QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

class KeyboardPageOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pulse.start()) << pulse.error().toStdString();
        state.setKeyUpSounds(false);
        tacta::SessionAudioParts parts;
        parts.clock = &tacta::systemClock();
        parts.scheduler = &tacta::mainScheduler();
        parts.secureInput = &tacta::secureInputFlag();
        parts.catalog = &catalog;
        parts.dataFolder = tacta::supportDirectory();
        parts.keyAccess = [] { return tacta::KeyAccess::granted; };
        parts.relaunch = [] {};
        audio = std::make_unique<tacta::AudioController>(tacta::makeSessionAudioServices(parts));
        audio->start(state);
        monitor = std::make_unique<tacta::test::MonitorRecorder>(QStringLiteral("sink_a.monitor"));
        ASSERT_TRUE(monitor->waitUntilReady(15000ms));
        // Ready once a key pressed with no window of ours focused is heard.
        ASSERT_TRUE(waitUntil([&] {
            const std::size_t mark = monitor->frameCount();
            return pressKey(QStringLiteral("z")) && monitor->waitForOnset(mark, kHeard, 1500ms).has_value();
        }, 30000));
        ASSERT_TRUE(monitor->waitForFrames(monitor->frameCount() + kSoundFrames, 10000ms));
    }

    void TearDown() override
    {
        window.reset();
        engine.reset();
        audio.reset();
    }

    void showPage()
    {
        context.state = &state;
        state.lookUpPacksIn(catalog);
        context.audio = audio.get();
        engine = std::make_unique<QQmlEngine>();
        tacta::addViewImportPaths(*engine);
        QString error;
        window = tacta::test::openKeyboardPageWindow(*engine, context, error);
        ASSERT_TRUE(window) << error.toStdString();
        page = window->property("page").value<QQuickItem*>();
        ASSERT_TRUE(page);
        model = page->property("model").value<tacta::KeyboardPageModel*>();
        ASSERT_TRUE(model);
        window->requestActivate();
        ASSERT_TRUE(waitUntil([&] { return window->isActive() && window->isExposed(); }));
    }

    // The settings window's content in a window of its own, on the page the
    // state names, as the window manager opens it.
    void showSettings()
    {
        context.state = &state;
        state.lookUpPacksIn(catalog);
        context.audio = audio.get();
        engine = std::make_unique<QQmlEngine>();
        tacta::addViewImportPaths(*engine);
        QQmlComponent component(engine.get());
        component.setData(R"(
            import QtQuick
            import Tacta.Design
            import Tacta.Settings
            Window {
                id: root
                required property ViewContext app
                property alias view: view
                width: 1180; height: 780; visible: true
                SettingsView { id: view; anchors.fill: parent; app: root.app }
            })", QUrl(QStringLiteral("qrc:/tests/SettingsWindow.qml")));
        QObject* made = component.createWithInitialProperties({{"app", QVariant::fromValue(&context)}});
        window.reset(qobject_cast<QQuickWindow*>(made));
        ASSERT_TRUE(window) << component.errorString().toStdString();
        window->requestActivate();
        ASSERT_TRUE(waitUntil([&] { return window->isActive() && window->isExposed(); }));
    }

    // The page the settings window shows now.
    QQuickItem* shownPage() const
    {
        auto* view = window->property("view").value<QQuickItem*>();
        auto* loader = view ? view->findChild<QQuickItem*>(QStringLiteral("pageLoader")) : nullptr;
        return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
    }

    // Waits for the Keyboard page and takes its model.
    bool takeKeyboardPage()
    {
        return waitUntil([&] {
            page = shownPage();
            model = page ? page->property("model").value<tacta::KeyboardPageModel*>() : nullptr;
            return model != nullptr && page->isVisible() && page->width() > 0;
        });
    }

    // Pressed keys pick their drawn keys and change nothing else: no page,
    // profile or popup of another control.
    void expectKeysSelect(std::initializer_list<std::pair<const char*, std::uint16_t>> presses)
    {
        const QString profile = state.activeProfileId();
        // A key that changes the page takes the page's model with it.
        const QPointer<tacta::KeyboardPageModel> shown = model;
        for (const auto& [key, code] : presses) {
            ASSERT_TRUE(pressKey(QString::fromLatin1(key)));
            EXPECT_TRUE(waitUntil([&] { return !shown || shown->selection()->set() == QSet<std::uint16_t>{code}; }))
                << key << " did not select " << code;
            ASSERT_TRUE(shown) << key << " took the Keyboard page away";
            EXPECT_EQ(state.settingsTab(), tacta::SettingsTab::Keyboard) << key;
            EXPECT_EQ(state.activeProfileId(), profile) << key;
            EXPECT_TRUE(waitUntil([&] { return !shown || shown->pressed()->set().isEmpty(); })) << key;
        }
    }

    QQuickItem* keyboardView() const
    {
        for (QQuickItem* item : page->findChildren<QQuickItem*>()) {
            if (QString::fromUtf8(item->metaObject()->className()).startsWith(u"KeyboardView"))
                return item;
        }
        return nullptr;
    }

    // Presses a key and waits until its sound has been recorded and faded.
    bool pressAndLetSound(const QString& name)
    {
        const std::size_t mark = monitor->frameCount();
        if (!pressKey(name))
            return false;
        const auto onset = monitor->waitForOnset(mark, kHeard, 5000ms);
        return onset && monitor->waitForFrames(*onset + kSoundFrames, 10000ms);
    }

    tacta::test::PulseServer pulse;
    tacta::PackCatalog catalog{tacta::resourceDirectory()};
    tacta::AppState state;
    std::unique_ptr<tacta::AudioController> audio;
    std::unique_ptr<tacta::test::MonitorRecorder> monitor;
    tacta::ViewContext context{catalog};
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* page = nullptr;
    tacta::KeyboardPageModel* model = nullptr;
};

TEST_F(KeyboardPageOnDisplay, PressedKeysSelectTabMovesOnAndEveryPressIsHeardOnce)
{
    showPage();
    QQuickItem* keyboard = keyboardView();
    ASSERT_NE(keyboard, nullptr);
    keyboard->forceActiveFocus();
    ASSERT_TRUE(waitUntil([&] { return keyboard->hasActiveFocus(); }));

    const std::size_t mark = monitor->frameCount();
    struct Press {
        const char* key;
        std::uint16_t code;
    };
    const Press presses[] = {{"a", 0}, {"Return", 36}, {"BackSpace", 51}};
    for (const Press& press : presses) {
        ASSERT_TRUE(pressAndLetSound(QString::fromLatin1(press.key))) << press.key;
        EXPECT_TRUE(waitUntil([&] { return model->selection()->set() == QSet<std::uint16_t>{press.code}; }))
            << press.key;
        // Let go: nothing stays drawn down.
        EXPECT_TRUE(waitUntil([&] { return model->pressed()->set().isEmpty(); })) << press.key;
    }

    // Tab leaves the drawn keyboard for the next control and selects nothing.
    ASSERT_TRUE(pressAndLetSound(QStringLiteral("Tab")));
    EXPECT_TRUE(waitUntil([&] { return !keyboard->hasActiveFocus() && window->activeFocusItem() != nullptr; }));
    EXPECT_EQ(model->selection()->set(), QSet<std::uint16_t>{51});

    // Four presses, four sounds: the page plays nothing of its own for them.
    EXPECT_EQ(monitor->onsetsSince(mark, kHeard, kQuietFrames).size(), 4u);
}

TEST_F(KeyboardPageOnDisplay, KeysStillSelectAfterAClickOnAButtonOrASoundRow)
{
    showPage();
    model->tap(0, false);
    QQuickItem* preview = page->findChild<QQuickItem*>(QStringLiteral("previewButton"));
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(waitUntil([&] { return preview->isVisible() && preview->width() > 0; }));

    // The click leaves the focus on the button, as Qt does...
    ASSERT_TRUE(clickItem(*preview));
    ASSERT_TRUE(waitUntil([&] { return preview->hasActiveFocus(); }));
    // ...but pressed keys still pick drawn keys, Space included (it does not press Preview again).
    struct Press {
        const char* key;
        std::uint16_t code;
    };
    for (const Press& press : {Press{"s", 1}, Press{"space", 49}, Press{"Return", 36}}) {
        ASSERT_TRUE(pressKey(QString::fromLatin1(press.key)));
        EXPECT_TRUE(waitUntil([&] { return model->selection()->set() == QSet<std::uint16_t>{press.code}; }))
            << press.key;
    }

    // A click on a fun sound (a row of the panel's list) gives it to Return; keys still select.
    QQuickItem* row = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Rows are repeater delegates: items of the page, not QObject children.
        QList<QQuickItem*> todo{page};
        while (!todo.isEmpty()) {
            QQuickItem* item = todo.takeFirst();
            todo.append(item->childItems());
            if (item->property("isChosen").isValid() && item->property("swatch").isValid() && item->isVisible()
                && item->height() > 0) {
                row = item;
                return true;
            }
        }
        return false;
    }));
    ASSERT_TRUE(clickItem(*row));
    ASSERT_TRUE(waitUntil([&] { return row->property("isChosen").toBool(); }));
    ASSERT_TRUE(pressKey(QStringLiteral("d")));
    EXPECT_TRUE(waitUntil([&] { return model->selection()->set() == QSet<std::uint16_t>{2}; }));

    // Reached with Tab, a button keeps Space and Return for itself; letters still select.
    preview->forceActiveFocus(Qt::TabFocusReason);
    QList<QSet<std::uint16_t>> selections;
    QObject::connect(model->selection(), &tacta::KeySelection::changed, preview,
                     [&] { selections.append(model->selection()->set()); });
    ASSERT_TRUE(pressKey(QStringLiteral("space")));
    ASSERT_TRUE(pressKey(QStringLiteral("f")));
    EXPECT_TRUE(waitUntil([&] { return model->selection()->set() == QSet<std::uint16_t>{3}; }));
    EXPECT_EQ(selections, QList<QSet<std::uint16_t>>{QSet<std::uint16_t>{3}}) << "Space went to the button";
    EXPECT_TRUE(preview->hasActiveFocus());
}

TEST_F(KeyboardPageOnDisplay, KeysSelectAfterTheSidebarOpensThePage)
{
    // A second profile, so a key that reached the profile picker would switch it.
    state.addProfile(QStringLiteral("Second"));
    state.setSettingsTab(tacta::SettingsTab::Sounds);
    showSettings();

    // A click on "Keyboard" in the sidebar, with the real pointer.
    auto* sidebar = window->property("view").value<QQuickItem*>()->findChild<QQuickItem*>(QStringLiteral("sidebar"));
    ASSERT_NE(sidebar, nullptr);
    QQuickItem* tab = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (int i = 0; i < 5 && !tab; ++i) {
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(sidebar, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
            if (item && item->property("title").toString() == QStringLiteral("Keyboard"))
                tab = item;
        }
        return tab != nullptr;
    }));
    ASSERT_TRUE(clickItem(*tab));
    ASSERT_TRUE(takeKeyboardPage());
    EXPECT_EQ(state.settingsTab(), tacta::SettingsTab::Keyboard);

    expectKeysSelect({{"Up", 126}, {"space", 49}, {"Return", 36}, {"q", 12}, {"Down", 125}});
}

TEST_F(KeyboardPageOnDisplay, KeysSelectWhenTheFirstRunOpensThePage)
{
    // What the first run's "choose a sound for any key" does.
    state.setPendingKeySelection(std::uint16_t(36));
    state.openSettings(tacta::SettingsTab::Keyboard);
    showSettings();
    ASSERT_TRUE(takeKeyboardPage());
    EXPECT_TRUE(waitUntil([&] { return model->selection()->set() == QSet<std::uint16_t>{36}; }));

    expectKeysSelect({{"Down", 125}, {"Up", 126}, {"space", 49}, {"a", 0}, {"Return", 36}});
}

// Menus and lists opened with the pointer, on the Keyboard page: while one
// is open its keys are its own; once it is closed, keys pick drawn keys
// again, Space, Return and the arrows included, since no key worked the
// button that opened it.
TEST_F(KeyboardPageOnDisplay, MenusAndListsOpenedWithThePointerKeepKeysOnlyWhileOpen)
{
    struct Flow {
        const char* what;
        const char* opener;      // objectName of the button or box clicked
        const char* closeKey;    // a key that closes it, or none...
        const char* choose;      // ...or the text of the entry clicked
        bool chooseChangesBase;  // the entry is a base switch
    };
    const Flow flows[] = {
        {"Fun pack menu, Escape", "funPackButton", "Escape", nullptr, false},
        {"Fun pack menu, Arcade clicked", "funPackButton", nullptr, "Arcade", false},
        {"profile actions, Escape", "profileActionsButton", "Escape", nullptr, false},
        {"Base list, Escape", "basePicker", "Escape", nullptr, false},
        {"Base list, Return", "basePicker", "Return", nullptr, false},
        {"Profile list, Escape", "profilePicker", "Escape", nullptr, false},
    };
    showPage();
    // The opener's list (a combo box's popup) or menu (a child of the button).
    const auto popupOf = [](QQuickItem* opener) -> QObject* {
        if (auto* popup = opener->property("popup").value<QObject*>())
            return popup;
        for (QObject* child : opener->children()) {
            if (child->inherits("QQuickMenu"))
                return child;
        }
        return nullptr;
    };
    for (const Flow& flow : flows) {
        SCOPED_TRACE(flow.what);
        QQuickItem* keyboard = keyboardView();
        ASSERT_NE(keyboard, nullptr);
        // A drawn key clicked first, as a user starts.
        ASSERT_TRUE(clickItem(*keyboard));
        ASSERT_TRUE(waitUntil([&] { return keyboard->hasActiveFocus() && model->selection()->set().size() == 1; }));
        ASSERT_TRUE(pressKey(QStringLiteral("a")));
        ASSERT_TRUE(waitUntil([&] { return model->selection()->set() == QSet<std::uint16_t>{0}; }));
        const QString base = state.activeProfile().basePack;

        auto* opener = page->findChild<QQuickItem*>(QString::fromLatin1(flow.opener));
        ASSERT_NE(opener, nullptr);
        QObject* popup = popupOf(opener);
        ASSERT_NE(popup, nullptr);
        const auto openPopup = [&] { return popup->property("visible").toBool() ? popup : nullptr; };
        ASSERT_TRUE(clickItem(*opener));
        ASSERT_TRUE(waitUntil([&] { return openPopup() != nullptr; })) << "nothing opened";

        // Open, its keys are its own: Down and letters pick no drawn key.
        if (flow.closeKey) {
            ASSERT_TRUE(pressKey(QStringLiteral("Down")));
            ASSERT_TRUE(pressKey(QStringLiteral("Up")));
            ASSERT_TRUE(pressKey(QString::fromLatin1(flow.closeKey)));
        } else {
            QQuickItem* entry = nullptr;
            ASSERT_TRUE(waitUntil([&] {
                entry = findItem(window->contentItem(), [&](QQuickItem* item) {
                    return item->property("text").toString() == QString::fromLatin1(flow.choose)
                           && item->inherits("QQuickMenuItem");
                });
                return entry != nullptr;
            }));
            ASSERT_TRUE(clickItem(*entry));
        }
        EXPECT_TRUE(waitUntil([&] { return openPopup() == nullptr; })) << "still open";
        EXPECT_EQ(model->selection()->set(), QSet<std::uint16_t>{0}) << "a key in the open popup picked a drawn key";
        EXPECT_EQ(state.activeProfile().basePack, base);

        // Closed: Space, Return and Down pick drawn keys and open nothing again.
        for (const auto& [key, code] : {std::pair{"space", std::uint16_t(49)}, std::pair{"Return", std::uint16_t(36)},
                                        std::pair{"Down", std::uint16_t(125)}}) {
            ASSERT_TRUE(pressKey(QString::fromLatin1(key)));
            EXPECT_TRUE(waitUntil([&] { return model->selection()->set() == QSet<std::uint16_t>{code}; }))
                << key << " did not select " << code;
            EXPECT_EQ(openPopup(), nullptr) << key << " opened the popup again";
        }
        if (openPopup()) {
            ASSERT_TRUE(pressKey(QStringLiteral("Escape")));
            ASSERT_TRUE(waitUntil([&] { return openPopup() == nullptr; }));
        }
    }
}

}  // namespace
