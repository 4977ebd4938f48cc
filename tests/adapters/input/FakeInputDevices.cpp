/*
 * Stands in for the system's input devices with pipes: each plugged device has one, and tests
 * write event records into it that opened descriptors read. One further pipe signals plugging and
 * unplugging: a byte makes it readable while the change itself waits in a list until it is taken.
 * Descriptors handed out by open belong to the caller and are not closed here.
 */
#include "FakeInputDevices.h"

#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tacta::test {

FakeInputDevices::FakeInputDevices()
{
    EXPECT_EQ(::pipe2(m_changes, O_NONBLOCK | O_CLOEXEC), 0);
}

FakeInputDevices::~FakeInputDevices()
{
    for (Pipe& p : m_devices) {
        ::close(p.read);
        ::close(p.write);
    }
    ::close(m_changes[0]);
    ::close(m_changes[1]);
}

// Without announce the device is present and can be opened, but no change is reported, as for one
// that was there from the start.
void FakeInputDevices::plug(const InputDevice& device, bool announce)
{
    Pipe p;
    p.device = device;
    int fds[2];
    EXPECT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    p.read = fds[0];
    p.write = fds[1];
    m_devices.insert(device.path, p);
    if (announce) {
        // Queued before the byte is written, so whoever wakes finds the change in the list.
        m_pending.push_back({InputDeviceChange::Kind::added, device});
        EXPECT_EQ(::write(m_changes[1], "+", 1), 1);
    }
}

void FakeInputDevices::unplug(const QString& path, bool announce)
{
    // Descriptors from earlier opens stay valid. With the write end closed, they read what is left
    // and then end of file.
    const Pipe p = m_devices.take(path);
    ::close(p.read);
    ::close(p.write);
    if (announce) {
        m_pending.push_back({InputDeviceChange::Kind::removed, p.device});
        EXPECT_EQ(::write(m_changes[1], "-", 1), 1);
    }
}

void FakeInputDevices::write(const QString& path, std::initializer_list<input_event> events)
{
    // Must stop here for an unknown path, because the subscript below would insert an empty entry.
    ASSERT_TRUE(m_devices.contains(path));
    const auto bytes = ssize_t(events.size() * sizeof(input_event));
    // The pipe is non-blocking, so a full one fails this expectation rather than hanging the test.
    EXPECT_EQ(::write(m_devices[path].write, events.begin(), size_t(bytes)), bytes);
}

int FakeInputDevices::openedDescriptors(const QString& path) const
{
    // A pipe is recognised by device and inode number, which its two ends and all their duplicates
    // share.
    struct stat pipe;
    if (!m_devices.contains(path) || ::fstat(m_devices.value(path).read, &pipe) != 0)
        return -1;
    int count = 0;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    // The entries are links to targets such as pipes that do not exist as paths; QDir lists those
    // only with the System flag.
    for (const QString& name : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        struct stat st;
        if (::fstat(name.toInt(), &st) == 0 && st.st_dev == pipe.st_dev && st.st_ino == pipe.st_ino)
            ++count;
    }
    // Takes off the fake's own read and write ends: after two opens four descriptors match, giving
    // 2. An unknown path gives -1 instead.
    return count - 2;
}

std::vector<InputDevice> FakeInputDevices::devices()
{
    std::vector<InputDevice> list;
    for (const Pipe& p : m_devices)
        list.push_back(p.device);
    return list;
}

std::vector<InputDeviceChange> FakeInputDevices::takeChanges()
{
    char drain[64];
    // Empties the whole pipe, as one leftover byte would keep it readable and wake a poller for
    // nothing. The read end is non-blocking, so the loop ends once no bytes remain.
    while (::read(m_changes[0], drain, sizeof drain) > 0) {
    }
    return std::exchange(m_pending, {});
}

int FakeInputDevices::open(const QString& path)
{
    // Reports failure as the system call does, with -1 and errno. Refusal is tested first, so it
    // applies to unknown paths too.
    if (refuseOpen) {
        errno = EACCES;
        return -1;
    }
    if (!m_devices.contains(path)) {
        errno = ENOENT;
        return -1;
    }
    // Each open is a descriptor of its own on the same stream of records.
    return ::fcntl(m_devices[path].read, F_DUPFD_CLOEXEC, 0);
}

// In evdev, value 1 is a press, 0 a release and 2 an automatic repeat.
input_event keyEvent(unsigned short code, int value)
{
    input_event e{};
    e.type = EV_KEY;
    e.code = code;
    e.value = value;
    return e;
}

// Closes a group of events; a reader may hold back what came before until it sees this.
input_event synReport()
{
    input_event e{};
    e.type = EV_SYN;
    e.code = SYN_REPORT;
    return e;
}

// The kernel sends this when a reader's queue overflowed and events were lost, so the reader's
// idea of which keys are down may be stale.
input_event synDropped()
{
    input_event e{};
    e.type = EV_SYN;
    e.code = SYN_DROPPED;
    return e;
}

}  // namespace tacta::test
