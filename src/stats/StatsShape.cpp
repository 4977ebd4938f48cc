/*
 * Checks the raw bytes of a statistics document by recursive descent. value picks object, array,
 * string or scalar from the first byte, and the first two call it again for what they hold. A
 * Place goes down with the calls to say which limits apply: allowed tests a key and the number of
 * members so far, inside gives the place of the value behind it. All of them move one cursor,
 * m_at, forward, and the first false ends the scan.
 */
#include "stats/StatsShape.h"

#include "model/Slot.h"
#include "stats/StatsJson.h"

#include <QDate>

#include <cctype>

namespace tacta {

namespace {

// A day: its object, six fields, 24 hours, the rows, packs and applications.
constexpr qint64 kValuesPerDay = 1 + 6 + 24 + qint64(kAllSlots.size()) + kStatsPacksPerDay + kStatsAppsPerDay;
// With 8 slots a day comes to 83 values, so the bound is 64 + 3653 * 83 = 303263. The document and
// its four fields fit in the 64.
constexpr qint64 kMaxValues = 64 + kStatsDaysKept * kValuesPerDay;
// The store writes four levels: document, days, day, counts.
constexpr int kMaxDepth = 8;

// Objects under "other" have no member limit of their own; only the value count and the depth hold
// them.
enum class Place { root, days, day, packs, apps, rows, other };

class ShapeScan {
public:
    explicit ShapeScan(QByteArrayView bytes) : m_at(bytes.data()), m_end(bytes.data() + bytes.size()) {}

    bool document()
    {
        if (!value(Place::root, 0))
            return false;
        // Only white space may follow the value, so a second one after it is refused.
        skipSpace();
        return m_at == m_end;
    }

private:
    void skipSpace()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\t' || *m_at == '\n' || *m_at == '\r'))
            ++m_at;
    }

    bool value(Place place, int depth)
    {
        // Every value passes here, nested ones included, so this also bounds arrays, which have no
        // length limit.
        if (++m_values > kMaxValues)
            return false;
        skipSpace();
        if (m_at == m_end)
            return false;
        switch (*m_at) {
        case '{':
            return object(place, depth + 1);
        case '[':
            return array(depth + 1);
        case '"':
            return string(nullptr);
        default:
            return scalar();
        }
    }

    // The raw text between the quotes, escapes left as they are.
    bool string(QByteArrayView* raw)
    {
        // Enters on the opening quote and leaves behind the closing one. A backslash takes the
        // next byte with it, so an escaped quote does not end the string; the length test keeps a
        // last lone backslash from stepping past m_end.
        const char* start = ++m_at;
        while (m_at != m_end && *m_at != '"')
            m_at += (*m_at == '\\' && m_end - m_at > 1) ? 2 : 1;
        if (m_at == m_end)
            return false;
        if (raw)
            *raw = QByteArrayView(start, m_at - start);
        ++m_at;
        return true;
    }

    // Takes a run of letters, digits, signs and dots: true and -1.5e3 pass, and so does 12abc,
    // which is left to the parser. An empty run fails, as at the bracket in [1,].
    bool scalar()
    {
        const char* start = m_at;
        // isalnum is undefined for negative values, which a plain char above 127 may have, hence
        // the cast.
        while (m_at != m_end && (std::isalnum(static_cast<unsigned char>(*m_at)) || *m_at == '+' || *m_at == '-'
                                 || *m_at == '.'))
            ++m_at;
        return m_at != start;
    }

    bool array(int depth)
    {
        // Bounds the recursion, and with it the stack. The document is at depth 1, "days" at 2, a
        // day at 3 and its counts at 4.
        if (depth > kMaxDepth)
            return false;
        ++m_at;
        skipSpace();
        if (m_at != m_end && *m_at == ']') {
            ++m_at;
            return true;
        }
        for (;;) {
            if (!value(Place::other, depth))
                return false;
            skipSpace();
            if (m_at == m_end)
                return false;
            if (*m_at == ']') {
                ++m_at;
                return true;
            }
            if (*m_at++ != ',')
                return false;
        }
    }

    bool object(Place place, int depth)
    {
        if (depth > kMaxDepth)
            return false;
        ++m_at;
        skipSpace();
        if (m_at != m_end && *m_at == '}') {
            ++m_at;
            return true;
        }
        qint64 members = 0;
        for (;;) {
            skipSpace();
            QByteArrayView key;
            if (m_at == m_end || *m_at != '"' || !string(&key))
                return false;
            skipSpace();
            if (m_at == m_end || *m_at++ != ':')
                return false;
            // The key and the count are tested before the value is entered, so day 3654 is refused
            // with its contents unread. A repeated key counts each time.
            if (!allowed(place, key, ++members) || !value(inside(place, key), depth))
                return false;
            skipSpace();
            if (m_at == m_end)
                return false;
            if (*m_at == '}') {
                ++m_at;
                return true;
            }
            if (*m_at++ != ',')
                return false;
        }
    }

    static bool allowed(Place place, QByteArrayView key, qint64 members)
    {
        switch (place) {
        case Place::root:
        case Place::day:
            // Field names never need an escape; one could spell "days" unseen.
            return !key.contains('\\');
        case Place::days:
            return members <= kStatsDaysKept && isStatsDayKey(key);
        case Place::packs:
            return members <= kStatsPacksPerDay;
        case Place::apps:
            return members <= kStatsAppsPerDay;
        case Place::rows:
            return members <= qint64(kAllSlots.size());
        case Place::other:
            return true;
        }
        return false;
    }

    // Comparing raw bytes is enough, as allowed has already refused names with a backslash in the
    // document and in a day.
    static Place inside(Place place, QByteArrayView key)
    {
        switch (place) {
        case Place::root:
            return key == "days" ? Place::days : Place::other;
        case Place::days:
            return Place::day;
        case Place::day:
            if (key == "packs")
                return Place::packs;
            if (key == "apps")
                return Place::apps;
            if (key == "rows")
                return Place::rows;
            return Place::other;
        default:
            return Place::other;
        }
    }

    const char* m_at;
    const char* m_end;
    qint64 m_values = 0;
};

// Gives -1 at the first byte that is no digit. The callers pass two or four bytes, so n cannot
// overflow.
int digits(QByteArrayView text)
{
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

bool isStatsDayKey(QByteArrayView key)
{
    // The size comes first: it keeps the two indexes and the cuts below within the key.
    if (key.size() != 10 || key[4] != '-' || key[7] != '-')
        return false;
    const int year = digits(key.first(4));
    const int month = digits(key.sliced(5, 2));
    const int day = digits(key.sliced(8, 2));
    // QDate knows negative years, so the -1 from digits has to be caught before it. isValid then
    // refuses days such as 2026-02-30.
    return year >= 0 && month >= 0 && day >= 0 && QDate(year, month, day).isValid();
}

bool statsShapeWithinBounds(QByteArrayView json)
{
    return ShapeScan(json).document();
}

}  // namespace tacta
