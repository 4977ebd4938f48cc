/*
 * Pins the text form of a sound reference: a kind, a colon and a payload. For the pack and fun
 * kinds the payload is an id and a path, for the user kind an id alone. Parsing gives none for
 * malformed text, and accepted references are compared by kind and payload.
 */
#include "model/SoundRef.h"

#include <QSet>

#include <gtest/gtest.h>

using tacta::SoundRef;

namespace {

struct Accepted {
    const char* text;
    SoundRef ref;
};

class SoundRefAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(SoundRefAccepts, ParsesAndWritesBackTheSameText)
{
    const QString text = QString::fromUtf8(GetParam().text);
    const auto ref = SoundRef::parse(text);
    ASSERT_TRUE(ref) << GetParam().text;
    EXPECT_EQ(*ref, GetParam().ref);
    EXPECT_EQ(ref->string(), text);
}

// The kind ends at the first colon and the id at the first slash after it, so "pack:a:b/c.wav" has
// the id "a:b" and the path "c.wav". Later slashes, even a trailing one, belong to the path.
INSTANTIATE_TEST_SUITE_P(
    Texts, SoundRefAccepts,
    ::testing::Values(Accepted{"pack:holypanda/sub/a.wav", SoundRef::pack("holypanda", "sub/a.wav")},
                      Accepted{"fun:p/b.wav", SoundRef::fun("p", "b.wav")},
                      Accepted{"pack:a:b/c.wav", SoundRef::pack("a:b", "c.wav")},
                      Accepted{"pack:a/b/", SoundRef::pack("a", "b/")},
                      Accepted{"fun:ü/ñ .wav", SoundRef::fun("ü", "ñ .wav")},
                      Accepted{"user:abc", SoundRef::user("abc")},
                      Accepted{"user:a.b", SoundRef::user("a.b")}));

TEST(SoundRef, UserTakesTheFirstNonEmptyPiece)
{
    // Empty pieces between slashes are skipped, so "//abc/def" gives "abc", and what follows is
    // dropped.
    EXPECT_EQ(SoundRef::parse(u"user://abc/def"), SoundRef::user("abc"));
    EXPECT_EQ(SoundRef::parse(u"user:x/"), SoundRef::user("x"));
    // Only the id is kept, so the text form is the plain one.
    EXPECT_EQ(SoundRef::parse(u"user://abc/def")->string(), "user:abc");
}

class SoundRefRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(SoundRefRefuses, GivesNone)
{
    EXPECT_FALSE(SoundRef::parse(QString::fromUtf8(GetParam())));
}

// The kind has to match in lower case with nothing before it, and neither id nor path may be
// empty. A path may not start with a slash, as in "a//b.wav". Two dots in a row are refused
// wherever they stand, even inside a name such as "b..wav".
INSTANTIATE_TEST_SUITE_P(Texts, SoundRefRefuses,
                         ::testing::Values("", "holypanda/a.wav", "Pack:a/b.wav", "file:a/b.wav", ":a/b.wav",
                                           "pack:a", "pack:/b.wav", "pack:a/", "pack:a//b.wav",
                                           "pack:../b.wav", "pack:a../b.wav", "pack:a/../b.wav",
                                           "pack:a/b..wav", "fun:a/sub/..", "user:", "user:///",
                                           "user:x..y", "user:../x", "USER:x", " pack:a/b.wav"));

TEST(SoundRef, EqualityAndHashFollowKindAndPayload)
{
    QSet<SoundRef> set{SoundRef::pack("a", "b"), SoundRef::fun("a", "b"), SoundRef::user("a"),
                       SoundRef::pack("a", "b")};
    // Four references go in, but the repeated pack one is equal to the first and hashes alike, so
    // three remain.
    EXPECT_EQ(set.size(), 3);
    EXPECT_NE(SoundRef::pack("a", "b"), SoundRef::fun("a", "b"));
    EXPECT_NE(SoundRef::user("a"), SoundRef::user("A"));
}

}  // namespace
