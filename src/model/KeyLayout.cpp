/*
 * Lays out the built-in keyboard and gives key codes the names a user reads. buildLayout turns
 * rows of caps into one flat list of placed keys, which all() keeps; byCode() indexes copies of
 * them and find() looks a code up there. name() asks the layout first, then the list of codes
 * without a cap, and last falls back to the bare number. The two tables are function-local
 * constants made on first call, so later reads need no lock and pointers into them stay valid
 * while the program runs.
 */
#include "model/KeyLayout.h"

#include "model/Graphemes.h"

#include <initializer_list>

namespace tacta {

namespace {

// One cap as written in the row lists. It has no x of its own: the widths before it decide that,
// so the order within a row matters.
struct RowKey {
    std::uint16_t code;
    // Must end in a null character, since fromUtf16 is called without a length and reads up to it.
    const char16_t* label;
    double width;
};

struct Row {
    // The top edge is written out, not summed from the heights above, so changing one row's height
    // means adjusting the y of the rows below it.
    double y;
    double height;
    std::initializer_list<RowKey> keys;
};

// A US ANSI keyboard with PC modifier caps. Codes are the model's key codes.
std::vector<LayoutKey> buildLayout()
{
    // The widths of the first five rows add up to 15, the value of kLayoutWidth; for example 1.5 +
    // 12 × 1.125 in the top row. A changed width has to be balanced within its row or the right
    // edge no longer lines up.
    const std::initializer_list<Row> rows{
        {0.0, 0.6,
         {{53, u"esc", 1.5},
          {122, u"F1", 1.125},
          {120, u"F2", 1.125},
          {99, u"F3", 1.125},
          {118, u"F4", 1.125},
          {96, u"F5", 1.125},
          {97, u"F6", 1.125},
          {98, u"F7", 1.125},
          {100, u"F8", 1.125},
          {101, u"F9", 1.125},
          {109, u"F10", 1.125},
          {103, u"F11", 1.125},
          {111, u"F12", 1.125}}},
        {0.6, 1.0,
         {{50, u"`", 1},
          {18, u"1", 1},
          {19, u"2", 1},
          {20, u"3", 1},
          {21, u"4", 1},
          {23, u"5", 1},
          {22, u"6", 1},
          {26, u"7", 1},
          {28, u"8", 1},
          {25, u"9", 1},
          {29, u"0", 1},
          {27, u"-", 1},
          {24, u"=", 1},
          {51, u"backspace", 2}}},
        {1.6, 1.0,
         {{48, u"tab", 1.5},
          {12, u"Q", 1},
          {13, u"W", 1},
          {14, u"E", 1},
          {15, u"R", 1},
          {17, u"T", 1},
          {16, u"Y", 1},
          {32, u"U", 1},
          {34, u"I", 1},
          {31, u"O", 1},
          {35, u"P", 1},
          {33, u"[", 1},
          {30, u"]", 1},
          {42, u"\\", 1.5}}},
        {2.6, 1.0,
         {{57, u"caps lock", 1.75},
          {0, u"A", 1},
          {1, u"S", 1},
          {2, u"D", 1},
          {3, u"F", 1},
          {5, u"G", 1},
          {4, u"H", 1},
          {38, u"J", 1},
          {40, u"K", 1},
          {37, u"L", 1},
          {41, u";", 1},
          {39, u"'", 1},
          {36, u"enter", 2.25}}},
        {3.6, 1.0,
         {{56, u"shift", 2.25},
          {6, u"Z", 1},
          {7, u"X", 1},
          {8, u"C", 1},
          {9, u"V", 1},
          {11, u"B", 1},
          {45, u"N", 1},
          {46, u"M", 1},
          {43, u",", 1},
          {47, u".", 1},
          {44, u"/", 1},
          {60, u"shift", 2.75}}},
        {4.6, 1.0,
         {{63, u"fn", 1},
          {59, u"ctrl", 1},
          {58, u"alt", 1},
          {55, u"super", 1.25},
          {49, u"space", 5.5},
          {54, u"super", 1.25},
          {61, u"alt", 1}}},
    };

    std::vector<LayoutKey> keys;
    // 73 caps from the rows plus the four arrows. The number only saves reallocations; a wrong one
    // would not lose keys.
    keys.reserve(77);
    for (const Row& row : rows) {
        // Restarts at the left edge for each row. In the fourth row caps lock is 1.75 wide, so A
        // lands at 1.75 and S at 2.75.
        double x = 0;
        for (const RowKey& k : row.keys) {
            keys.push_back({k.code, QString::fromUtf16(k.label), x, row.y, k.width, row.height});
            x += k.width;
        }
    }
    // The arrows fill the space right of the 12-unit bottom row.
    keys.push_back({123, QStringLiteral("←"), 12, 5.1, 1, 0.5});
    // Up and down share the column at 13 and split the row's height: 4.6 to 5.1 and 5.1 to 5.6,
    // which ends at kLayoutHeight.
    keys.push_back({126, QStringLiteral("↑"), 13, 4.6, 1, 0.5});
    keys.push_back({125, QStringLiteral("↓"), 13, 5.1, 1, 0.5});
    keys.push_back({124, QStringLiteral("→"), 14, 5.1, 1, 0.5});
    return keys;
}

// "caps lock" -> "Caps Lock": each word's first letter upper case, the rest lower case.
QString capitalizeWords(const QString& text)
{
    QString out = text.toLower();
    bool atWordStart = true;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i].isSpace()) {
            atWordStart = true;
        } else if (atWordStart) {
            // Any character that isn't a space ends the word start, so a word beginning with a
            // digit or sign gets no capital further in. Several spaces in a row just leave the
            // flag set.
            out[i] = out[i].toUpper();
            atWordStart = false;
        }
    }
    return out;
}

// Caps that occur on both sides carry the same label, so these codes get a name with the side in
// it. Code 59 is not among them and comes out as "Ctrl" from its label.
QString layoutKeyName(const LayoutKey& key)
{
    switch (key.code) {
    case 54: return QStringLiteral("Right Super");
    case 55: return QStringLiteral("Left Super");
    case 56: return QStringLiteral("Left Shift");
    case 58: return QStringLiteral("Left Alt");
    case 60: return QStringLiteral("Right Shift");
    case 61: return QStringLiteral("Right Alt");
    default: break;
    }
    // A one-character cap such as "Q" or "[" is its own name. Counting graphemes rather than
    // UTF-16 units keeps a character made of several units whole.
    if (graphemeCount(key.label) == 1)
        return key.label;
    return capitalizeWords(key.label);
}

// Names of codes that have no key in the layout; empty when the code has none.
QString unlistedKeyName(std::uint16_t code)
{
    // Keypad 0 to 7 are consecutive, so code 84 gives 84 - 82 = "Keypad 2". The run stops there:
    // 90 is F20, and keypad 8 and 9 are listed below as 91 and 92.
    if (code >= 82 && code <= 89)
        return QStringLiteral("Keypad ") + QString::number(code - 82);
    switch (code) {
    case 10: return QStringLiteral("§");
    case 62: return QStringLiteral("Right Ctrl");
    case 64: return QStringLiteral("F17");
    case 65: return QStringLiteral("Keypad .");
    case 67: return QStringLiteral("Keypad *");
    case 69: return QStringLiteral("Keypad +");
    case 71: return QStringLiteral("Keypad Clear");
    case 72: return QStringLiteral("Volume Up");
    case 73: return QStringLiteral("Volume Down");
    case 74: return QStringLiteral("Mute");
    case 75: return QStringLiteral("Keypad /");
    case 76: return QStringLiteral("Keypad Enter");
    case 78: return QStringLiteral("Keypad \u2212");
    case 79: return QStringLiteral("F18");
    case 80: return QStringLiteral("F19");
    case 81: return QStringLiteral("Keypad =");
    case 90: return QStringLiteral("F20");
    case 91: return QStringLiteral("Keypad 8");
    case 92: return QStringLiteral("Keypad 9");
    case 93: return QStringLiteral("¥");
    case 94: return QStringLiteral("_");
    case 95: return QStringLiteral("Keypad ,");
    case 102: return QStringLiteral("英数");
    case 104: return QStringLiteral("かな");
    case 105: return QStringLiteral("F13");
    case 106: return QStringLiteral("F16");
    case 107: return QStringLiteral("F14");
    case 113: return QStringLiteral("F15");
    case 114: return QStringLiteral("Insert");
    case 115: return QStringLiteral("Home");
    case 116: return QStringLiteral("Page Up");
    case 117: return QStringLiteral("Delete");
    case 119: return QStringLiteral("End");
    case 121: return QStringLiteral("Page Down");
    default: return {};
    }
}

}  // namespace

const std::vector<LayoutKey>& LayoutKey::all()
{
    static const std::vector<LayoutKey> keys = buildLayout();
    return keys;
}

const QHash<std::uint16_t, LayoutKey>& LayoutKey::byCode()
{
    // Filled inside the initializer, so no other thread can see a half-built map. It holds copies,
    // so a pointer from find() is not a pointer into all().
    static const QHash<std::uint16_t, LayoutKey> map = [] {
        QHash<std::uint16_t, LayoutKey> m;
        for (const LayoutKey& key : all())
            m.insert(key.code, key);
        return m;
    }();
    return map;
}

const LayoutKey* LayoutKey::find(std::uint16_t code)
{
    const auto& map = byCode();
    const auto it = map.constFind(code);
    // Points at the entry inside the static map, not at the local iterator, so it outlives this
    // call.
    return it == map.constEnd() ? nullptr : &it.value();
}

QString LayoutKey::name(std::uint16_t code)
{
    if (const LayoutKey* key = find(code))
        return layoutKeyName(*key);
    // Empty text stands for "no name here", so an entry in that list must never be an empty
    // string. Code 52 is in neither list and becomes "Key 52".
    QString listed = unlistedKeyName(code);
    if (!listed.isEmpty())
        return listed;
    return QStringLiteral("Key ") + QString::number(code);
}

// Covers the same six fields that the defaulted operator== compares. A field added to LayoutKey
// belongs here too, or keys differing only in it would share a hash.
size_t qHash(const LayoutKey& key, size_t seed) noexcept
{
    return qHashMulti(seed, key.code, key.label, key.x, key.y, key.width, key.height);
}

}  // namespace tacta
