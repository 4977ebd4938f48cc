// Desktop entries: the reader of installed applications' and the autostart
// entry's files, and the Exec value the autostart entry writes and reads back.
#include "platform/DesktopEntry.h"
#include "support/FuzzCheck.h"

#include <QString>
#include <QStringList>

namespace {

void readEntry(const QString& text)
{
    for (const char* key : {"Type", "Name", "Name[de]", "Hidden", "Icon", "X-GNOME-Autostart-enabled"})
        (void)tacta::desktopEntryValue(text, QString::fromLatin1(key));
    const auto exec = tacta::desktopEntryValue(text, QStringLiteral("Exec"));
    if (!exec)
        return;
    (void)tacta::parseExecValue(*exec);
}

// Any command line written into an entry reads back as the same arguments.
void roundTrip(const QByteArray& bytes)
{
    QStringList argv;
    for (const QByteArray& part : bytes.split('\0'))
        argv << QString::fromUtf8(part);
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nExec=") + tacta::encodeExecValue(argv)
                          + QStringLiteral("\nName=Tacta\n");
    const auto value = tacta::desktopEntryValue(entry, QStringLiteral("Exec"));
    FUZZ_CHECK(value.has_value());
    const auto back = tacta::parseExecValue(*value);
    FUZZ_CHECK(back == argv);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest = tacta::fuzz::bytes(data + 1, size - 1);
    if (data[0] & 1)
        roundTrip(rest);
    else
        readEntry(QString::fromUtf8(rest));
    return 0;
}
