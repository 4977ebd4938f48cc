#include "platform/RemoveTree.h"

#include "support/FileContents.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// A tree full of links to things outside it: the tree goes, what the links
// point at stays.
TEST(RemoveTree, RemovesTheTreeAndNeverFollowsALink)
{
    tacta::test::TempDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.file("outside/deep")));
    touch(dir.file("outside/keep"));
    touch(dir.file("outside/deep/keep"));
    ASSERT_TRUE(QDir().mkpath(dir.file("tree/a/b")));
    touch(dir.file("tree/a/b/file"));
    touch(dir.file("tree/.hidden"));
    tacta::test::symlinkAt(dir.file("outside"), dir.file("tree/folder-link"));
    tacta::test::symlinkAt(dir.file("outside/keep"), dir.file("tree/a/file-link"));
    tacta::test::symlinkAt("../../../outside/deep", dir.file("tree/a/b/relative-link"));
    tacta::test::symlinkAt(dir.file("nowhere"), dir.file("tree/dangling"));
    ASSERT_TRUE(QFile::setPermissions(dir.file("tree/a/b"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                | QFileDevice::ExeOwner));

    EXPECT_TRUE(tacta::removeTreeNoFollow(dir.file("tree")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("tree")));
    for (const char* kept : {"outside/keep", "outside/deep/keep"})
        EXPECT_TRUE(QFileInfo::exists(dir.file(kept))) << kept;

    // A link given as the tree is removed as a link.
    tacta::test::symlinkAt(dir.file("outside"), dir.file("top-link"));
    EXPECT_TRUE(tacta::removeTreeNoFollow(dir.file("top-link")));
    EXPECT_FALSE(QFileInfo(dir.file("top-link")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(dir.file("outside/keep")));
    // Nothing there: nothing left.
    EXPECT_TRUE(tacta::removeTreeNoFollow(dir.file("missing")));
}

}  // namespace
