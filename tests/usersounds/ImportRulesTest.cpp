/*
 * Checks which sound files the import rules accept or refuse, and the wording of each refusal. A
 * table runs check() over extension, size in bytes and length in seconds, where an empty result
 * means that the file is accepted. The other tests compare refusals with those built by the named
 * factory functions, and build messages under a German locale. That last test changes state of the
 * whole process, so it puts the locale and the environment back before it compares anything.
 */
#include "usersounds/ImportRules.h"

#include "support/TempDir.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

namespace {

namespace rules = tacta::ImportRules;
using Kind = rules::Refusal::Kind;

// An empty refusal means that the file must be accepted; message is then not looked at.
struct RuleCase {
    QString extension;
    qint64 bytes;
    double seconds;
    std::optional<Kind> refusal;
    QString message;
};

TEST(ImportRules, CheckTable)
{
    const QString formats = "Use WAV, AIFF, MP3, M4A or CAF.";
    // The size limit is 10 * 1,048,576 = 10,485,760 bytes and is itself allowed. One byte more is
    // refused, although the message rounds it to 10.0 MB. The length limit has a tolerance: 30.05
    // s passes and 30.0501 s does not, so a refused sound can still be shown as 30 seconds long.
    const std::vector<RuleCase> cases = {
        {"wav", 1000, 1.0, std::nullopt, {}},
        {"WAV", 1000, 1.0, std::nullopt, {}},
        {"Aiff", 1000, 1.0, std::nullopt, {}},
        {"wave", 0, 0, std::nullopt, {}},
        {"aifc", 0, 0, std::nullopt, {}},
        {"aif", 0, 0, std::nullopt, {}},
        {"mp3", 0, 0, std::nullopt, {}},
        {"m4a", 0, 0, std::nullopt, {}},
        {"caf", 0, 0, std::nullopt, {}},
        {"", 0, 0, Kind::NotAudio, "This isn't an audio file. " + formats},
        {"OGG", 0, 0, Kind::UnsupportedType, "\u201C.OGG\u201D files aren't supported. " + formats},
        {"txt", 0, 0, Kind::UnsupportedType, "\u201C.txt\u201D files aren't supported. " + formats},
        {"wav", 10'485'760, 1.0, std::nullopt, {}},
        {"wav", 10'485'761, 1.0, Kind::TooBig, "This file is 10.0 MB. Sounds must be 10 MB or smaller."},
        {"wav", 15'000'000, 1.0, Kind::TooBig, "This file is 14.3 MB. Sounds must be 10 MB or smaller."},
        {"wav", 0, 30.05, std::nullopt, {}},
        {"wav", 0, 30.0501, Kind::TooLong, "This sound is 30 seconds long. Sounds must be 30 seconds or shorter."},
        {"wav", 0, 30.4, Kind::TooLong, "This sound is 30 seconds long. Sounds must be 30 seconds or shorter."},
        {"wav", 0, 45.0, Kind::TooLong, "This sound is 45 seconds long. Sounds must be 30 seconds or shorter."},
        // The order of the rules: the extension before the size, the size before the length.
        {"ogg", 20'000'000, 60.0, Kind::UnsupportedType, "\u201C.ogg\u201D files aren't supported. " + formats},
        {"mp3", 20'000'000, 60.0, Kind::TooBig, "This file is 19.1 MB. Sounds must be 10 MB or smaller."},
    };
    for (const RuleCase& c : cases) {
        const auto refusal = rules::check(c.extension, c.bytes, c.seconds);
        const QString label = QString("%1 %2 %3").arg(c.extension).arg(c.bytes).arg(c.seconds);
        // A mismatch ends the test here, so *c.refusal below is read only when both sides hold a
        // value.
        ASSERT_EQ(refusal.has_value(), c.refusal.has_value()) << qPrintable(label);
        if (refusal) {
            EXPECT_EQ(refusal->kind, *c.refusal) << qPrintable(label);
            EXPECT_EQ(refusal->description(), c.message) << qPrintable(label);
        }
    }
}

TEST(ImportRules, RefusalsCarryWhatTheyName)
{
    EXPECT_EQ(rules::check("OGG", 0, 0), rules::Refusal::unsupportedType("OGG"));
    // The expected size is the unrounded quotient, about 14.305, and not the 14.3 that the message
    // shows.
    EXPECT_EQ(rules::check("wav", 15'000'000, 0), rules::Refusal::tooBig(15'000'000 / 1'048'576.0));
    EXPECT_EQ(rules::check("wav", 0, 45.5), rules::Refusal::tooLong(45.5));
    EXPECT_EQ(rules::Refusal::unreadable().description(), "This file couldn't be read as audio.");
}

// Numbers in the messages never take the decimal comma of the user's locale.
TEST(ImportRules, MessagesIgnoreTheProcessLocale)
{
    tacta::test::TempDir dir;
    QProcess localedef;
    // The locale is compiled into the temporary folder, so the test doesn't depend on the locales
    // installed. The file name has to be the name given to setlocale() below.
    localedef.start("localedef", {"-i", "de_DE", "-f", "UTF-8", dir.file("de_DE.UTF-8")});
    if (!localedef.waitForFinished(60000) || localedef.exitCode() != 0)
        GTEST_SKIP() << "no German locale could be made here";
    // Must be set before setlocale(), which looks for the compiled locale in this folder.
    qputenv("LOCPATH", dir.path().toLocal8Bit());
    // Copied into a string, because a later setlocale() call may overwrite the text behind the
    // returned pointer.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8"));
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.1f", 14.3);
    const QString tooBig = rules::Refusal::tooBig(15'000'000 / 1'048'576.0).description();
    const QString tooLong = rules::Refusal::tooLong(45.0).description();
    std::setlocale(LC_ALL, before.c_str());
    qunsetenv("LOCPATH");
    EXPECT_STREQ(printed, "14,3");  // the locale really was in force
    EXPECT_EQ(tooBig, "This file is 14.3 MB. Sounds must be 10 MB or smaller.");
    EXPECT_EQ(tooLong, "This sound is 45 seconds long. Sounds must be 30 seconds or shorter.");
}

}  // namespace
