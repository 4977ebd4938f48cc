/*
 * Checks the menu's text functions against exact strings, mostly from tables whose rows run
 * through one loop. Locale and shortcut are passed in where a text needs them, so those results do
 * not hang on the machine's settings. A failing row names itself through the value streamed after
 * the check.
 */
#include "ui/menu/MenuTexts.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tacta::menu;

namespace {

TEST(MenuTextsTest, CountsAreGroupedByTheLocale)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case {
        qint64 count;
        const QLocale& locale;
        const char* text;
    };
    const Case cases[] = {
        {0, english, "0"},          {1204, english, "1,204"},       {12345, english, "12,345"},
        {999, english, "999"},      {1234567, german, "1.234.567"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(groupedCount(c.count, c.locale), c.text) << c.count;
    // A copy, so `english` keeps its grouping. QLocale itself writes 12345 without a comma under
    // this option, so groupedCount has to override it.
    QLocale noGrouping = english;
    noGrouping.setNumberOptions(QLocale::OmitGroupSeparator);
    EXPECT_EQ(groupedCount(12345, noGrouping), "12,345") << "the count is always grouped";
}

TEST(MenuTextsTest, VolumeRoundsHalvesAwayFromZero)
{
    struct Case {
        double volume;
        const char* text;
        const char* symbol;
    };
    // 0.125 is exact in binary and gives 12.5, a true half: 13 shows rounding away from zero,
    // where rounding to even would give 12. NaN equals nothing, not even 0, so it reads 0% yet
    // keeps the sounding speaker.
    const Case cases[] = {
        {0.0, "0%", "speaker.slash.fill"},
        {0.001, "0%", "speaker.wave.2.fill"},  // not exactly 0: the speaker still sounds
        {0.125, "13%", "speaker.wave.2.fill"},
        {0.7, "70%", "speaker.wave.2.fill"},
        {1.0, "100%", "speaker.wave.2.fill"},
        {std::numeric_limits<double>::quiet_NaN(), "0%", "speaker.wave.2.fill"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(volumePercentText(c.volume), c.text) << c.volume;
        EXPECT_EQ(volumeSymbol(c.volume), c.symbol) << c.volume;
    }
}

TEST(MenuTextsTest, StatusLineShowsNoticeThenSoundState)
{
    struct Case {
        std::optional<QString> notice;
        bool enabled;
        QString shortcut;
        StatusLine line;
    };
    // A notice replaces both the text and the tone of either sound state. The shortcut is added
    // only while sound is off, and an empty one drops the separator too.
    const QString notice = QStringLiteral("Muted during call");
    const Case cases[] = {
        {notice, true, "Shift+Super+K", {notice, StatusLine::Tone::Notice}},
        {notice, false, "Shift+Super+K", {notice, StatusLine::Tone::Notice}},
        {std::nullopt, true, "Shift+Super+K", {"Sound on", StatusLine::Tone::On}},
        {std::nullopt, false, "Shift+Super+K", {"Sound off · Shift+Super+K", StatusLine::Tone::Off}},
        {std::nullopt, false, "", {"Sound off", StatusLine::Tone::Off}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statusLine(c.notice, c.enabled, c.shortcut), c.line) << c.line.text.toStdString();
    EXPECT_EQ(toggleHelp("Ctrl+Alt+S"), "Turn sound on or off (Ctrl+Alt+S)");
    EXPECT_EQ(toggleHelp(""), "Turn sound on or off");
}

TEST(MenuTextsTest, CustomCountAndAccessibleName)
{
    // Zero gives no text at all, not "0 custom".
    EXPECT_EQ(customCountText(0), "");
    EXPECT_EQ(customCountText(1), "1 custom");
    EXPECT_EQ(customCountText(12), "12 custom");
    EXPECT_EQ(trayAccessibleName(true), "Tacta, sound on");
    EXPECT_EQ(trayAccessibleName(false), "Tacta, sound off");
}

}  // namespace
