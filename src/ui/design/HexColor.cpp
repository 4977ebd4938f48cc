/*
 * Trims the text, drops one leading "#" and reads exactly six hex digits into a 24-bit number,
 * from which the channels are cut.
 */
#include "HexColor.h"

namespace tacta {

namespace {

// Tabs and the Unicode space separators; a line break is kept, so it fails.
bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

}  // namespace

QColor colorFromHex(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    if (begin < end && text[begin] == u'#')
        ++begin;
    // "#1A2" leaves 3 characters and fails here; "# 1E90F" leaves 6 but fails at the blank, which
    // is no digit.
    if (end - begin != 6)
        return kHexFallbackGray;
    quint32 value = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0)
            return kHexFallbackGray;
        // Six digits of four bits cannot overflow. "#1E90FF" gives 0x1E90FF, so red 30, green 144,
        // blue 255.
        value = value << 4 | quint32(digit);
    }
    return QColor::fromRgb((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
}

}  // namespace tacta
