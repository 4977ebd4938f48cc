/*
 * Checks how the place a program runs from is classified, using plain path texts, a given home
 * folder and a given list of mount points. That list is what removableMountPoints draws from mount
 * table text, and bundleRootOf derives a program's folder from its executable. Nothing here
 * depends on the machine's real mounts.
 */
#include "platform/BundleLocation.h"

#include <gtest/gtest.h>

namespace {

using Kind = tacta::BundleLocation::Kind;

TEST(BundleLocation, ClassifiesWhereACopyRuns)
{
    const QString home = QStringLiteral("/home/ann");
    // The last mount lies inside the one before it, so the deepest match has to win over the
    // first.
    const QStringList mounts{"/media/ann/STICK", "/media/BACKUP", "/run/media/ann/Tacta Installer",
                             "/run/media/ann/Tacta Installer/inner"};
    struct Case {
        const char* path;
        Kind kind;
        const char* volume;
    };
    // Prefixes match whole path parts: /usrlocal is not under /usr, nor STICKY under STICK. An
    // application folder itself does not count, only what lies below it, whereas a mount point
    // itself does. The last case must have its .. resolved first, or it would pass as being in
    // Applications.
    const Case cases[] = {
        {"/home/ann/Applications/Tacta", Kind::inApplications, ""},
        {"/home/ann/Applications/Tacta/", Kind::inApplications, ""},
        {"/home/ann/ApplicationsOld/Tacta", Kind::elsewhere, ""},
        {"/home/ann/Applications", Kind::elsewhere, ""},
        {"/home/bob/Applications/Tacta", Kind::elsewhere, ""},
        {"/usr", Kind::elsewhere, ""},
        {"/usr/lib/tacta", Kind::inApplications, ""},
        {"/usrlocal/tacta", Kind::elsewhere, ""},
        {"/opt/tacta", Kind::inApplications, ""},
        {"/app/lib", Kind::inApplications, ""},
        {"/snap/tacta/12", Kind::inApplications, ""},
        {"/nix/store/abc-tacta", Kind::inApplications, ""},
        {"/tmp/.mount_TactaXy12/usr", Kind::translocated, ""},
        {"/home/ann/Downloads/tacta-0.1.0", Kind::elsewhere, ""},
        {"/home/ann/Téléchargements/tacta-0.1.0", Kind::elsewhere, ""},
        {"/home/ann/Documents/tacta", Kind::elsewhere, ""},
        {"/media/ann/STICK/tacta", Kind::onVolume, "/media/ann/STICK"},
        {"/media/ann/STICK", Kind::onVolume, "/media/ann/STICK"},
        {"/media/ann/STICKY/tacta", Kind::elsewhere, ""},
        {"/media/BACKUP/apps/tacta", Kind::onVolume, "/media/BACKUP"},
        {"/run/media/ann/Tacta Installer/tacta", Kind::onVolume, "/run/media/ann/Tacta Installer"},
        {"/run/media/ann/Tacta Installer/inner/tacta", Kind::onVolume, "/run/media/ann/Tacta Installer/inner"},
        {"/media/ann/Unmounted/tacta", Kind::elsewhere, ""},
        {"/home/ann/Applications/../Downloads/tacta", Kind::elsewhere, ""},
    };
    for (const Case& c : cases) {
        const auto location = tacta::bundleLocation(QString::fromUtf8(c.path), home, mounts);
        EXPECT_EQ(location.kind, c.kind) << c.path;
        EXPECT_EQ(location.volume, QString::fromUtf8(c.volume)) << c.path;
    }
}

TEST(BundleLocation, RemovableMountsComeFromTheMountTable)
{
    // The mount point is the fifth field, where a space is written as \040 and must be decoded.
    // /media itself and /mediaX/y are left out, the malformed line is skipped, and the result
    // keeps the table's order.
    const QString mountInfo = QStringLiteral(
        "22 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
        "40 22 0:35 / /run/user/1000 rw,nosuid - tmpfs tmpfs rw\n"
        "51 22 8:17 / /media/ann/STICK rw,nosuid,nodev - vfat /dev/sdb1 rw\n"
        "52 22 8:33 / /run/media/ann/Tacta\\040Installer ro,nosuid - iso9660 /dev/sr0 ro\n"
        "53 22 8:49 / /media/BACKUP rw - ext4 /dev/sdc1 rw\n"
        "54 22 8:50 / /media rw - ext4 /dev/sdc2 rw\n"
        "55 22 8:51 / /mediaX/y rw - ext4 /dev/sdc3 rw\n"
        "broken line\n");
    EXPECT_EQ(tacta::removableMountPoints(mountInfo),
              (QStringList{"/media/ann/STICK", "/run/media/ann/Tacta Installer", "/media/BACKUP"}));
}

TEST(BundleLocation, TreeRootIsTheFolderAboveBin)
{
    EXPECT_EQ(tacta::bundleRootOf("/home/ann/Downloads/tacta-0.1/bin/tacta"), "/home/ann/Downloads/tacta-0.1");
    // Without a bin folder above the executable there is no root, and the result is empty.
    EXPECT_EQ(tacta::bundleRootOf("/work/build/tacta"), "");
}

}  // namespace
