/*
 * Checks how a sound's container is recognised from its first bytes, and which container each file
 * extension may hold. soundContainerOf() looks at content alone and containerFitsExtension()
 * compares its kind of result with the extension, so together they can tell a file whose name
 * doesn't match its content.
 */
#include "usersounds/SoundContainer.h"

#include <gtest/gtest.h>

namespace {

using tacta::SoundContainer;

// Takes ints so that values above 0x7F can be listed without a cast; each one is narrowed to a
// single byte here.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

TEST(SoundContainer, TheFirstBytesNameTheContainer)
{
    struct Case {
        const char* name;
        QByteArray head;
        SoundContainer container;
    };
    // The lengths are given because the heads contain zero bytes, where a length found by counting
    // would stop. Some literals are split because a hex escape would otherwise swallow a following
    // letter such as the A of AIFF. RIFF and FORM alone decide nothing: the type that ends at byte
    // 12 must match too, so 11 bytes are too few. The four bad sync cases each differ from the
    // valid frame FF FB 90 64 in one byte.
    const Case cases[] = {
        {"RIFF WAVE", QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16), SoundContainer::Wave},
        {"RF64 WAVE", QByteArray("RF64\xff\xff\xff\xffWAVE", 12), SoundContainer::Wave},
        {"RIFF but AVI", QByteArray("RIFF\x24\x00\x00\x00" "AVI ", 12), SoundContainer::Unknown},
        {"FORM AIFF", QByteArray("FORM\x00\x00\x10\x00" "AIFF", 12), SoundContainer::Aiff},
        {"FORM AIFC", QByteArray("FORM\x00\x00\x10\x00" "AIFC", 12), SoundContainer::Aiff},
        {"FORM but 8SVX", QByteArray("FORM\x00\x00\x10\x00" "8SVX", 12), SoundContainer::Unknown},
        {"CAF", QByteArray("caff\x00\x01\x00\x00", 8), SoundContainer::Caf},
        {"ID3 tag", QByteArray("ID3\x04\x00\x00\x00\x00\x00\x00", 10), SoundContainer::Mp3},
        {"MPEG-1 layer III frame", bytes({0xFF, 0xFB, 0x90, 0x64}), SoundContainer::Mp3},
        {"MPEG-2 layer III frame", bytes({0xFF, 0xF3, 0x48, 0xC4}), SoundContainer::Mp3},
        {"sync with a reserved layer", bytes({0xFF, 0xF9, 0x90, 0x64}), SoundContainer::Unknown},
        {"sync with a reserved version", bytes({0xFF, 0xEB, 0x90, 0x64}), SoundContainer::Unknown},
        {"sync with a bad bit rate", bytes({0xFF, 0xFB, 0xF0, 0x64}), SoundContainer::Unknown},
        {"sync with a reserved sample rate", bytes({0xFF, 0xFB, 0x9C, 0x64}), SoundContainer::Unknown},
        {"MP4 ftyp", QByteArray("\x00\x00\x00\x20" "ftypM4A ", 12), SoundContainer::Mpeg4},
        {"Sun AU", QByteArray(".snd\x00\x00\x00\x18\x00\x00\x00\x00", 12), SoundContainer::Unknown},
        {"plain text", QByteArray("These are no sounds"), SoundContainer::Unknown},
        {"too short for WAVE", QByteArray("RIFF\x24\x00\x00\x00WAV", 11), SoundContainer::Unknown},
        {"empty", QByteArray(), SoundContainer::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tacta::soundContainerOf(c.head), c.container);
    }
}

TEST(SoundContainer, EachExtensionTakesOnlyItsOwnContainer)
{
    struct Case {
        const char* extension;
        SoundContainer fits;
    };
    const Case cases[] = {
        {"wav", SoundContainer::Wave}, {"WAVE", SoundContainer::Wave}, {"aif", SoundContainer::Aiff},
        {"AIFF", SoundContainer::Aiff}, {"aifc", SoundContainer::Aiff}, {"caf", SoundContainer::Caf},
        {"mp3", SoundContainer::Mp3},  {"M4A", SoundContainer::Mpeg4},
    };
    // Written out by hand, so a new container is covered only once it is added here. Each
    // extension is tried with all six and must accept exactly one; Unknown fits none.
    const SoundContainer all[] = {SoundContainer::Unknown, SoundContainer::Wave, SoundContainer::Aiff,
                                  SoundContainer::Caf,     SoundContainer::Mp3,  SoundContainer::Mpeg4};
    for (const Case& c : cases) {
        for (SoundContainer container : all) {
            // The trace shows the container as the number of its enum value.
            SCOPED_TRACE(std::string(c.extension) + " holding " + std::to_string(int(container)));
            EXPECT_EQ(tacta::containerFitsExtension(container, QString::fromLatin1(c.extension)), container == c.fits);
        }
    }
    // An extension outside the table, or none at all, is refused even when the container itself is
    // known.
    EXPECT_FALSE(tacta::containerFitsExtension(SoundContainer::Wave, QStringLiteral("au")));
    EXPECT_FALSE(tacta::containerFitsExtension(SoundContainer::Wave, QString()));
}

}  // namespace
