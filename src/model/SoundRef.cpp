/*
 * Converts sound references between their text form and a kind with its parts. parse() splits at
 * the first colon and, for packs, at the first slash after it, so string() gives back exactly the
 * pack or fun text that parse() accepted.
 */
#include "model/SoundRef.h"

namespace tacta {

namespace {
// Searched for as a substring, so a name such as "a..b" is refused too.
const QString kDotDot = QStringLiteral("..");
}

std::optional<SoundRef> SoundRef::parse(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QStringView scheme = text.first(colon);
    const QStringView rest = text.sliced(colon + 1);

    if (scheme == u"pack" || scheme == u"fun") {
        const qsizetype slash = rest.indexOf(u'/');
        if (slash < 0)
            return std::nullopt;
        const QStringView packId = rest.first(slash);
        const QStringView path = rest.sliced(slash + 1);
        // Both parts become file locations: nothing may climb out of the pack folder.
        if (packId.isEmpty() || path.isEmpty() || packId.contains(kDotDot) || path.contains(kDotDot)
            || path.startsWith(u'/'))
            return std::nullopt;
        return scheme == u"pack" ? SoundRef::pack(packId.toString(), path.toString())
                                 : SoundRef::fun(packId.toString(), path.toString());
    }
    if (scheme == u"user") {
        QStringView id;
        // Takes the first non-empty piece and ignores the rest: "user:/abc/x" gives the id "abc",
        // which string() writes as "user:abc".
        for (QStringView piece : rest.tokenize(u'/', Qt::SkipEmptyParts)) {
            id = piece;
            break;
        }
        if (id.isEmpty() || id.contains(kDotDot))
            return std::nullopt;
        return SoundRef::user(id.toString());
    }
    return std::nullopt;
}

QString SoundRef::string() const
{
    switch (m_kind) {
    case Kind::Pack:
        return QStringLiteral("pack:") + m_first + u'/' + m_path;
    case Kind::Fun:
        return QStringLiteral("fun:") + m_first + u'/' + m_path;
    case Kind::User:
        break;
    }
    return QStringLiteral("user:") + m_first;
}

}  // namespace tacta
