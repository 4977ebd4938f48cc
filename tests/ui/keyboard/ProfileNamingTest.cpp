/*
 * Checks how a free name is found for a new or copied profile. Taken names become profiles through
 * named(), and the result is compared with the expected name or passed to Profile::nameProblem,
 * which must find nothing wrong with it. A name may have at most 30 characters, number included,
 * so long bases are shortened to make room.
 */
#include "model/Graphemes.h"
#include "ui/keyboard/ProfileNaming.h"

#include <gtest/gtest.h>

using namespace tacta;

namespace {

QList<Profile> named(const QStringList& names)
{
    QList<Profile> out;
    int n = 0;
    for (const QString& name : names) {
        Profile p;
        // Ids p0, p1 and so on keep the profiles distinct whatever their names are.
        p.id = QStringLiteral("p%1").arg(n++);
        p.name = name;
        out.append(p);
    }
    return out;
}

TEST(UniqueProfileName, CountsUpFromTheBase)
{
    struct Case {
        QString base;
        QStringList taken;
        QString expected;
    };
    const QString thirty = QString(30, u'x');
    // Case doesn't make a name free: "new profile" blocks "New Profile". Surrounding spaces are
    // returned as given, not trimmed.
    const Case cases[] = {
        {"New Profile", {"Default"}, "New Profile"},
        {"New Profile", {"Default", "New Profile"}, "New Profile 2"},
        {"New Profile", {"Default", "New Profile", "New Profile 2"}, "New Profile 3"},
        {"New Profile", {"new profile"}, "New Profile 2"},
        // Too long for the rule: numbering starts from the first 27 characters.
        {thirty + " Copy", {}, QString(27, u'x') + " 2"},
        {"  spaced  ", {}, "  spaced  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(uniqueProfileName(c.base, named(c.taken)), c.expected) << c.base.toStdString();
}

// Once the number has three digits, a 27-character base makes every further
// candidate too long: the base is cut shorter instead of counting forever.
TEST(UniqueProfileName, EndsWithAValidNameOnceTheNumberGrows)
{
    struct Case {
        QString base;
        int takenNumbers;  // base, then base 2 ... base N are taken
    };
    const Case cases[] = {
        {QString(27, u'a'), 100},
        {QString(40, u'b'), 120},
        {QString(26, u'c'), 1001},
        {QString(29, u'd'), 99},
    };
    for (const Case& c : cases) {
        QStringList taken{c.base};
        // Follows the shortening: 2 to 99 leave 27 characters of the base, 100 leaves 26 and 1000
        // leaves 25, where 25 + 1 + 4 = 30.
        for (int n = 2; n <= c.takenNumbers; ++n)
            taken << firstCharacters(c.base, std::min<qsizetype>(27, 29 - QString::number(n).size())) + u' '
                         + QString::number(n);
        const QList<Profile> profiles = named(taken);
        const QString name = uniqueProfileName(c.base, profiles);
        EXPECT_EQ(Profile::nameProblem(name, profiles), std::nullopt) << name.toStdString();
        EXPECT_TRUE(name.endsWith(u' ' + QString::number(c.takenNumbers + 1))) << name.toStdString();
    }
}

TEST(DuplicateProfileName, CopyOfTheNameNumberedWhenTaken)
{
    EXPECT_EQ(duplicateProfileName("Work", named({"Work"})), "Work Copy");
    EXPECT_EQ(duplicateProfileName("Work", named({"Work", "Work Copy"})), "Work Copy 2");
    const QString thirty = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123");
    // With " Copy" the name would take 35 characters, so the suffix is lost in the cut and the
    // number follows the first 27: 27 + 2 = 29.
    EXPECT_EQ(duplicateProfileName(thirty, named({thirty})), thirty.left(27) + " 2");
}

}  // namespace
