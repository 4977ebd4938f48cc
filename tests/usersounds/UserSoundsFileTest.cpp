/*
 * Checks how the list of user sounds is read from JSON and written back, and the helpers for ids
 * and milliseconds that go with it. Decoding is strict about structure and types, where one bad
 * field refuses the whole document, but a sound whose id is no UUID is just left out. Encoding
 * takes the sounds alone and writes schema version 1 itself. The exact bytes are tested as well,
 * since they are the stored format.
 */
#include "usersounds/UserSound.h"

#include "model/StoredJson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using tacta::UserSound;

// Reports a syntax error in the test's own JSON. Without that check, a slip in a text meant to be
// refused would pass as a refusal by the decoder. An array at the root stays an array, so the
// decoder gets to see the wrong type.
QJsonValue parse(const char* text)
{
    QJsonParseError error;
    const auto doc = QJsonDocument::fromJson(QByteArray(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// The first sound has every field; the second leaves out the three optional ones and has its id in
// lower case.
const char* const kFull = R"({"schemaVersion": 1, "sounds": [
  {"createdAt": "2026-03-04T05:06:07Z", "durationMs": 412, "id": "0F8FAD5B-D9CB-469F-A165-70867728950E",
   "name": "Kick", "source": "imported", "sourceDurationMs": 1500, "trimEndMs": 900, "trimStartMs": 100},
  {"createdAt": "2026-03-05T00:00:00Z", "durationMs": 2000, "id": "7c9e6679-7425-40de-944b-e07fc1f90ae7",
   "name": "Recording 1", "source": "recorded"}
]})";

TEST(UserSoundsFile, ReadsEveryField)
{
    const auto file = tacta::decodeUserSoundsFile(parse(kFull));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->sounds.size(), 2);
    const UserSound& a = file->sounds[0];
    EXPECT_EQ(a.id, "0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ(a.name, "Kick");
    EXPECT_EQ(a.durationMs, 412);
    EXPECT_EQ(a.createdAt, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC));
    EXPECT_EQ(a.source, UserSound::Source::Imported);
    // These fields are optional, so each comparison also fails if no value was read.
    EXPECT_EQ(a.trimStartMs, 100);
    EXPECT_EQ(a.trimEndMs, 900);
    EXPECT_EQ(a.sourceDurationMs, 1500);
    const UserSound& b = file->sounds[1];
    EXPECT_EQ(b.source, UserSound::Source::Recorded);
    // An absent key must read as no value and not as 0, which is a valid trim start.
    EXPECT_FALSE(b.trimStartMs);
    EXPECT_FALSE(b.trimEndMs);
    EXPECT_FALSE(b.sourceDurationMs);
}

TEST(UserSoundsFile, ReencodesSortedWithoutAbsentKeysAndVersionOne)
{
    // Holds what reading accepts but writing doesn't repeat: a later schema version, nulls for
    // optional fields and an unknown key.
    const char* text = R"({"schemaVersion": 7, "sounds": [{"id": "7C9E6679-7425-40DE-944B-E07FC1F90AE7",
        "name": "Snare", "durationMs": 5, "createdAt": "2026-03-05T00:00:00Z", "source": "recorded",
        "trimStartMs": null, "trimEndMs": null, "sourceDurationMs": null, "extra": [1, 2]}]})";
    const auto file = tacta::decodeUserSoundsFile(parse(text));
    ASSERT_TRUE(file);
    // The version found is reported as it stands, but it isn't passed to the encoder, so the
    // output below has version 1.
    EXPECT_EQ(file->schemaVersion, 7);
    const QByteArray bytes = tacta::encodeStoredJSON(tacta::encodeUserSoundsFile(file->sounds));
    // Compared byte for byte: sorted keys, an indent of four spaces, no keys for absent values and
    // a newline at the end.
    const QByteArray expected = R"({
    "schemaVersion": 1,
    "sounds": [
        {
            "createdAt": "2026-03-05T00:00:00Z",
            "durationMs": 5,
            "id": "7C9E6679-7425-40DE-944B-E07FC1F90AE7",
            "name": "Snare",
            "source": "recorded"
        }
    ]
}
)";
    EXPECT_EQ(bytes, expected);
}

TEST(UserSoundsFile, RoundTripKeepsEverythingButTheFractionOfASecond)
{
    UserSound sound;
    sound.id = tacta::makeSoundId();
    sound.name = "Clap \u201Cbig\u201D";
    sound.durationMs = 123;
    // The 678 ms are there to be lost, because times are stored in whole seconds.
    sound.createdAt = QDateTime(QDate(2026, 12, 16), QTime(9, 18, 45, 678), Qt::UTC);
    sound.source = UserSound::Source::Recorded;
    // A start of 0 is a set value and must come back as 0, not as absent.
    sound.trimStartMs = 0;
    sound.trimEndMs = 250;
    sound.sourceDurationMs = 30000;
    const auto back = tacta::decodeUserSoundsFile(tacta::encodeUserSoundsFile({sound}));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->sounds.size(), 1);
    // Takes the fraction off the expected sound, so that the comparison covers all the other
    // fields unchanged.
    sound.createdAt = QDateTime(QDate(2026, 12, 16), QTime(9, 18, 45), Qt::UTC);
    EXPECT_EQ(back->sounds[0], sound);
    EXPECT_EQ(back->schemaVersion, 1);
}

TEST(UserSoundsFile, EmptyListReadsAsNoSounds)
{
    // An empty list is a valid file; a document without the list is refused in the next test.
    const auto file = tacta::decodeUserSoundsFile(parse(R"({"schemaVersion": 1, "sounds": []})"));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->sounds.isEmpty());
}

// Each of these makes the whole document unreadable.
TEST(UserSoundsFile, RejectsBrokenDocuments)
{
    // The fields shared by several rows, all valid, so that a row built from them fails only for
    // the source or trim value that it adds.
    const char* sound = R"("id": "7C9E6679-7425-40DE-944B-E07FC1F90AE7", "name": "A", "durationMs": 5,
        "createdAt": "2026-03-05T00:00:00Z")";
    // The first rows break the frame of the document, the others a single sound: an unknown,
    // absent or null source, a duration that is absent or has a fraction, a date that can't be
    // read, a name that is a number, and a trim given as text. Required fields have no default,
    // and numbers aren't converted from strings.
    const std::vector<QString> cases = {
        R"({"sounds": []})",
        R"({"schemaVersion": 1})",
        R"({"schemaVersion": "1", "sounds": []})",
        R"({"schemaVersion": 1, "sounds": {}})",
        R"({"schemaVersion": 1, "sounds": [7]})",
        R"([])",
        QString(R"({"schemaVersion": 1, "sounds": [{%1, "source": "sampled"}]})").arg(sound),
        QString(R"({"schemaVersion": 1, "sounds": [{%1}]})").arg(sound),
        QString(R"({"schemaVersion": 1, "sounds": [{%1, "source": null}]})").arg(sound),
        R"({"schemaVersion": 1, "sounds": [{"id": "7C9E6679-7425-40DE-944B-E07FC1F90AE7", "name": "A",
            "createdAt": "2026-03-05T00:00:00Z", "source": "imported"}]})",
        R"({"schemaVersion": 1, "sounds": [{"id": "7C9E6679-7425-40DE-944B-E07FC1F90AE7", "name": "A",
            "durationMs": 1.5, "createdAt": "2026-03-05T00:00:00Z", "source": "imported"}]})",
        R"({"schemaVersion": 1, "sounds": [{"id": "7C9E6679-7425-40DE-944B-E07FC1F90AE7", "name": "A",
            "durationMs": 1, "createdAt": "yesterday", "source": "imported"}]})",
        R"({"schemaVersion": 1, "sounds": [{"id": "7C9E6679-7425-40DE-944B-E07FC1F90AE7", "name": 3,
            "durationMs": 1, "createdAt": "2026-03-05T00:00:00Z", "source": "imported"}]})",
        QString(R"({"schemaVersion": 1, "sounds": [{%1, "source": "imported", "trimStartMs": "5"}]})").arg(sound),
    };
    for (const QString& text : cases)
        EXPECT_FALSE(tacta::decodeUserSoundsFile(parse(text.toUtf8().constData()))) << qPrintable(text);
}

TEST(UserSoundsFile, LeavesOutSoundsWhoseIdIsNoUuid)
{
    // The first two ids are strings, so their type is right and the document still reads. Only the
    // sounds that carry them are dropped, and the third one stays.
    const char* text = R"({"schemaVersion": 1, "sounds": [
        {"id": "../../.config/autostart/x", "name": "A", "durationMs": 1, "createdAt": "2026-03-05T00:00:00Z", "source": "imported"},
        {"id": "", "name": "B", "durationMs": 1, "createdAt": "2026-03-05T00:00:00Z", "source": "imported"},
        {"id": "7C9E6679-7425-40DE-944B-E07FC1F90AE7", "name": "C", "durationMs": 1, "createdAt": "2026-03-05T00:00:00Z", "source": "imported"}
    ]})";
    const auto file = tacta::decodeUserSoundsFile(parse(text));
    ASSERT_TRUE(file);
    // Must hold before the first sound is read below.
    ASSERT_EQ(file->sounds.size(), 1);
    EXPECT_EQ(file->sounds[0].name, "C");
}

TEST(UserSoundIds, AcceptOnlyTheUuidForm)
{
    EXPECT_TRUE(tacta::isSoundId("7C9E6679-7425-40DE-944B-E07FC1F90AE7"));
    EXPECT_TRUE(tacta::isSoundId("7c9e6679-7425-40de-944b-e07fc1f90ae7"));
    // One digit short. The rows after it have a line break at the end, braces around the id and a
    // letter that is no hex digit, so the whole string has to match with nothing before or after
    // it.
    EXPECT_FALSE(tacta::isSoundId("7C9E6679-7425-40DE-944B-E07FC1F90AE"));
    EXPECT_FALSE(tacta::isSoundId("7C9E6679-7425-40DE-944B-E07FC1F90AE7\n"));
    EXPECT_FALSE(tacta::isSoundId("{7C9E6679-7425-40DE-944B-E07FC1F90AE7}"));
    EXPECT_FALSE(tacta::isSoundId("7C9E6679-7425-40DE-944B-E07FC1F90AEG"));
    EXPECT_FALSE(tacta::isSoundId("notes"));
    const QString made = tacta::makeSoundId();
    EXPECT_TRUE(tacta::isSoundId(made));
    // New ids are made in upper case, although both cases are accepted when read.
    EXPECT_EQ(made, made.toUpper());
    EXPECT_NE(made, tacta::makeSoundId());
}

TEST(UserSoundMilliseconds, FromSamplesRoundsHalfAwayFromZero)
{
    // One millisecond is 48 samples: 23 / 48 is below a half and gives 0, 24 / 48 is exactly a
    // half and gives 1, 71 / 48 is about 1.48 and gives 1, and 72 / 48 = 1.5 gives 2.
    const std::pair<qint64, qint64> cases[] = {
        {0, 0}, {23, 0}, {24, 1}, {47, 1}, {48, 1}, {72, 2}, {96'000, 2000}, {1'440'000, 30000}, {71, 1},
    };
    for (auto [samples, ms] : cases)
        EXPECT_EQ(tacta::millisecondsFromSamples(samples), ms) << samples;
}

TEST(UserSoundMilliseconds, FromSecondsTruncates)
{
    // Seconds are cut, not rounded as sample counts are: 0.5678 s gives 567 and 1.9999 s gives
    // 1999.
    const std::pair<double, qint64> cases[] = {
        {0.1234, 123}, {0.5678, 567}, {0.25, 250}, {0.75, 750}, {0.0, 0}, {1.9999, 1999},
    };
    for (auto [seconds, ms] : cases)
        EXPECT_EQ(tacta::millisecondsFromSeconds(seconds), ms) << seconds;
}

}  // namespace
