/*
 * Checks how sound names are made unique, cut to a number of characters and cleaned of outer white
 * space. Lengths count what a reader sees as one character, not code units.
 */
#include "usersounds/SoundNames.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundNames, UniqueNameTable)
{
    const QString seventy(70, QChar('a'));
    // The suffix is the lowest free number from 2 up, so a taken "Kick 3" still leaves "Kick 2".
    // The base is cut to 60 characters before the suffix is added, which lets the last long name
    // reach 62.
    const struct {
        QString base;
        QStringList taken;
        QString expected;
    } cases[] = {
        {"Kick", {}, "Kick"},
        {"Kick", {"Kick"}, "Kick 2"},
        {"Kick", {"Kick", "Kick 2"}, "Kick 3"},
        {"Kick", {"kick"}, "Kick"},                       // case matters
        {"Kick", {"Kick", "Kick 3"}, "Kick 2"},
        {"", {}, "Sound"},
        {"", {"Sound"}, "Sound 2"},
        {seventy, {}, QString(60, QChar('a'))},
        {seventy, {QString(60, QChar('a'))}, QString(60, QChar('a')) + " 2"},  // the suffix may pass 60
        {" padded ", {}, " padded "},                     // no trimming here
    };
    for (const auto& c : cases)
        EXPECT_EQ(tacta::uniqueSoundName(c.base, c.taken), c.expected) << qPrintable(c.base);
}

TEST(SoundNames, CountsUserPerceivedCharacters)
{
    // "e" + combining acute is one character; a flag is one character of two code points.
    QString text;
    for (int i = 0; i < 61; ++i)
        text += QString::fromUtf8("e\u0301");
    // Each character is two code units, so 60 of the 61 characters make 120.
    EXPECT_EQ(tacta::firstCharacters(text, 60).size(), 120);
    // Four code points form two flags; the cut must fall between the flags and not inside one.
    const QString flags = QString::fromUtf8("\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7");
    EXPECT_EQ(tacta::firstCharacters(flags, 1), QString::fromUtf8("\U0001F1E9\U0001F1EA"));
    EXPECT_EQ(tacta::firstCharacters("abc", 60), "abc");
    EXPECT_EQ(tacta::firstCharacters("", 60), "");
}

TEST(SoundNames, CleanedNameTable)
{
    // Trimming comes before the cut. In the last row the outer spaces go first, leaving 59 + 2 =
    // 61 characters, of which 60 stay.
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {"   ", ""},
        {" \n Snare \t\n", "Snare"},
        {"Snare", "Snare"},
        {QString(70, QChar('b')), QString(60, QChar('b'))},
        {"  " + QString(59, QChar('c')) + "dd  ", QString(59, QChar('c')) + "d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tacta::cleanedSoundName(c.text), c.expected) << qPrintable(c.text);
}

}  // namespace
