/*
 * Checks that a masked evdev descriptor delivers key events and leaves motion out. The first test
 * inspects the mask's bits, the second tries descriptors that are not evdev nodes, and the third
 * sends real events through a uinput device and reads them back. That last test is skipped where
 * no such device can be made.
 */
#include "adapters/input/EvdevEventMask.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <linux/uinput.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

using namespace tacta;

// The mask is an array of unsigned long with one bit per event type, lowest bit first: EV_KEY is
// 1, so it is bit 1 of word 0.
bool passes(const EventTypeMask& mask, int type)
{
    constexpr std::size_t bits = sizeof(unsigned long) * CHAR_BIT;
    return mask[type / bits] & (1UL << (type % bits));
}

TEST(EvdevEventMask, OnlyKeyEventsPass)
{
    const EventTypeMask mask = keyEventsOnlyMask();
    const struct {
        const char* name;
        int type;
        bool passes;
    } cases[] = {
        {"keys and buttons", EV_KEY, true}, {"motion", EV_REL, false},   {"touch and tablets", EV_ABS, false},
        {"scan codes", EV_MSC, false},      {"switches", EV_SW, false},  {"leds", EV_LED, false},
        {"repeat settings", EV_REP, false}, {"force feedback", EV_FF, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(passes(mask, c.type), c.passes) << c.name;
}

TEST(EvdevEventMask, AnythingButAnEvdevNodeIsRefused)
{
    // A pipe is a valid descriptor that does not know the evdev requests, while -1 is no
    // descriptor at all; both must give false.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    EXPECT_FALSE(receiveKeyEventsOnly(fds[0]));
    ::close(fds[0]);
    ::close(fds[1]);
    EXPECT_FALSE(receiveKeyEventsOnly(-1));
}

// A virtual keyboard with a pointer axis made through uinput, where the
// system lets us.
class VirtualDevice {
public:
    VirtualDevice()
    {
        // Failure here or in a later step leaves node() empty instead of failing the test, so
        // users must check it first.
        m_fd = ::open("/dev/uinput", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0)
            return;
        ::ioctl(m_fd, UI_SET_EVBIT, EV_KEY);
        ::ioctl(m_fd, UI_SET_KEYBIT, KEY_A);
        ::ioctl(m_fd, UI_SET_EVBIT, EV_REL);
        ::ioctl(m_fd, UI_SET_RELBIT, REL_X);
        // Event types and codes must be declared before UI_DEV_CREATE, which fixes what the device
        // can send.
        uinput_setup setup{};
        setup.id.bustype = BUS_VIRTUAL;
        std::strcpy(setup.name, "tacta test keyboard");
        char sysname[64] = {};
        if (::ioctl(m_fd, UI_DEV_SETUP, &setup) != 0 || ::ioctl(m_fd, UI_DEV_CREATE) != 0
            || ::ioctl(m_fd, UI_GET_SYSNAME(sizeof sysname), sysname) < 0)
            return;
        // The kernel answers with the name of the input device, such as input12; the event node
        // that can be opened is a subdirectory of it in sysfs.
        const QString sys = QStringLiteral("/sys/devices/virtual/input/") + QString::fromLatin1(sysname);
        const QStringList events = QDir(sys).entryList({"event*"}, QDir::Dirs);
        if (!events.isEmpty())
            m_node = "/dev/input/" + events.first();
    }
    // Tests the descriptor, not the node, so a device whose setup stopped halfway is closed too.
    ~VirtualDevice()
    {
        if (m_fd >= 0) {
            ::ioctl(m_fd, UI_DEV_DESTROY);
            ::close(m_fd);
        }
    }
    const QString& node() const { return m_node; }
    // Returns void because ASSERT_EQ needs it; a failed write ends only this call, not the test
    // that made it.
    void send(int type, int code, int value)
    {
        input_event e{};
        e.type = type;
        e.code = code;
        e.value = value;
        ASSERT_EQ(::write(m_fd, &e, sizeof e), ssize_t(sizeof e));
    }

private:
    int m_fd = -1;
    QString m_node;
};

TEST(EvdevEventMask, MotionNeverReachesAMaskedReader)
{
    VirtualDevice device;
    if (device.node().isEmpty())
        GTEST_SKIP() << "no /dev/uinput to make a device with";
    // The kernel makes the node before the device is announced.
    const int fd = ::open(QFile::encodeName(device.node()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    // The mask belongs to this open descriptor and must be set before anything is sent, because
    // events already queued are not what it filters.
    ASSERT_TRUE(receiveKeyEventsOnly(fd));

    // Four records go out. The motion is masked, and its report must vanish with it, since a
    // report with nothing before it would still wake the reader.
    device.send(EV_REL, REL_X, 5);
    device.send(EV_SYN, SYN_REPORT, 0);
    device.send(EV_KEY, KEY_A, 1);
    device.send(EV_SYN, SYN_REPORT, 0);
    // uinput delivers as it is written: the key's report is queued by now.
    input_event events[8];
    // The buffer has room for all four records, so motion that slipped through would show in the
    // count. The descriptor is non-blocking, so an empty queue fails the test instead of hanging
    // it.
    const ssize_t n = ::read(fd, events, sizeof events);
    ::close(fd);
    ASSERT_EQ(n, ssize_t(2 * sizeof(input_event))) << "only the key and its report";
    EXPECT_EQ(events[0].type, EV_KEY);
    EXPECT_EQ(events[0].code, KEY_A);
    EXPECT_EQ(events[1].type, EV_SYN);
}

}  // namespace
