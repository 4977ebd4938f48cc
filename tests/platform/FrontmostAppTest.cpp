#include "platform/FrontmostApp.h"

#include "support/XvfbServer.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace tacta {
namespace {

TEST(ApplicationIdRule, PrefersInstalledDesktopIds)
{
    DesktopIds desktop;
    desktop.ids = {QStringLiteral("org.gnome.Nautilus"), QStringLiteral("firefox-esr"), QStringLiteral("code"),
                   QStringLiteral("org.kde.konsole")};
    desktop.byWmClass.insert(QStringLiteral("firefox-esr"), QStringLiteral("firefox-esr"));
    desktop.byWmClass.insert(QStringLiteral("code"), QStringLiteral("code"));

    const struct {
        const char* name;
        WindowApplication window;
        std::optional<QString> expected;
    } cases[] = {
        {"GTK id that is a desktop id", {QStringLiteral("org.gnome.Nautilus"), QStringLiteral("nautilus"), QStringLiteral("Org.gnome.Nautilus")}, QStringLiteral("org.gnome.Nautilus")},
        {"class matched ignoring case", {{}, QStringLiteral("konsole"), QStringLiteral("Org.kde.konsole")}, QStringLiteral("org.kde.konsole")},
        {"class matched by StartupWMClass", {{}, QStringLiteral("Navigator"), QStringLiteral("firefox-esr")}, QStringLiteral("firefox-esr")},
        {"class that names no desktop file", {{}, QStringLiteral("xterm"), QStringLiteral("XTerm")}, QStringLiteral("XTerm")},
        {"GTK id without a desktop file", {QStringLiteral("org.example.Tool"), {}, {}}, QStringLiteral("org.example.Tool")},
        {"a window that names nothing", {}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(applicationIdFor(c.window, desktop), c.expected) << c.name;
}

// A client of the private X server that makes windows and sets the active one.
class XClient {
public:
    explicit XClient(const QString& display)
    {
        m_connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~XClient() { xcb_disconnect(m_connection); }
    bool ok() const { return !xcb_connection_has_error(m_connection); }

    xcb_window_t window(const QByteArray& wmClass, const QByteArray& gtkId = {}, std::optional<uint32_t> pid = {})
    {
        const xcb_window_t id = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, id, m_root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            wmClass.size(), wmClass.constData());
        if (!gtkId.isEmpty())
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id, atom("_GTK_APPLICATION_ID"),
                                atom("UTF8_STRING"), 8, gtkId.size(), gtkId.constData());
        if (pid)
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32,
                                1, &*pid);
        xcb_flush(m_connection);
        return id;
    }

    void activate(xcb_window_t window)
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, atom("_NET_ACTIVE_WINDOW"),
                            XCB_ATOM_WINDOW, 32, 1, &window);
        xcb_flush(m_connection);
    }

private:
    xcb_atom_t atom(const char* name)
    {
        auto* reply = xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, strlen(name), name), nullptr);
        const xcb_atom_t value = reply->atom;
        std::free(reply);
        return value;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
};

TEST(X11FrontmostApp, FollowsTheActiveWindowOnTheRoot)
{
    test::XvfbServer server;
    ASSERT_TRUE(server.isRunning());
    XClient client(server.display());
    ASSERT_TRUE(client.ok());
    const xcb_window_t gtk = client.window(QByteArray("gedit\0Gedit\0", 12), "org.example.Editor");
    const xcb_window_t plain = client.window(QByteArray("xterm\0XTerm\0", 12));
    const xcb_window_t own = client.window(QByteArray("tacta\0Tacta\0", 12), {}, uint32_t(getpid()));

    auto front = makeX11FrontmostApp(server.display(), QStringLiteral("org.tacta.Tacta"));
    ASSERT_TRUE(front);
    EXPECT_EQ(front->current(), std::nullopt) << "no window is active yet";
    QSignalSpy activated(front.get(), &FrontmostApp::activated);

    client.activate(gtk);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count() == 1; }, 5000));
    EXPECT_EQ(front->current(), QStringLiteral("org.example.Editor"));

    client.activate(plain);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count() == 2; }, 5000));
    EXPECT_EQ(front->current(), QStringLiteral("XTerm"));

    client.activate(own);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count() == 3; }, 5000));
    EXPECT_EQ(front->current(), QStringLiteral("org.tacta.Tacta"));

    client.activate(XCB_WINDOW_NONE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count() == 4; }, 5000));
    EXPECT_EQ(front->current(), std::nullopt);
}

TEST(X11FrontmostApp, NoDisplayGivesNoSource)
{
    EXPECT_EQ(makeX11FrontmostApp(QStringLiteral(":9999"), QStringLiteral("org.tacta.Tacta")), nullptr);
}

}  // namespace
}  // namespace tacta
