#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace tacta {

// Names one sound: a file of a switch pack ("pack:<packId>/<path>"), a file of
// a fun pack ("fun:<packId>/<path>") or one of the user's own sounds
// ("user:<id>"). Only its text form is ever stored.
class SoundRef {
public:
    enum class Kind { Pack, Fun, User };

    static SoundRef pack(QString packId, QString path) { return {Kind::Pack, std::move(packId), std::move(path)}; }
    static SoundRef fun(QString packId, QString path) { return {Kind::Fun, std::move(packId), std::move(path)}; }
    static SoundRef user(QString id) { return {Kind::User, std::move(id), {}}; }

    // None for every text that does not name a sound safely: no scheme, an
    // unknown scheme, an empty pack id, path or user id, any "..", or a path
    // that begins with "/".
    static std::optional<SoundRef> parse(QStringView text);

    // The text form, as stored in profiles.
    QString string() const;

    Kind kind() const { return m_kind; }
    bool isPack() const { return m_kind == Kind::Pack; }
    bool isFun() const { return m_kind == Kind::Fun; }
    bool isUser() const { return m_kind == Kind::User; }
    // Pack and fun references.
    const QString& packId() const { return m_first; }
    const QString& path() const { return m_path; }
    // User references.
    const QString& userId() const { return m_first; }

    bool operator==(const SoundRef&) const = default;

private:
    SoundRef(Kind kind, QString first, QString path)
        : m_kind(kind), m_first(std::move(first)), m_path(std::move(path))
    {
    }

    Kind m_kind;
    QString m_first;
    QString m_path;
};

inline size_t qHash(const SoundRef& ref, size_t seed = 0)
{
    return qHashMulti(seed, int(ref.kind()), ref.packId(), ref.path());
}

}  // namespace tacta

template <>
struct std::hash<tacta::SoundRef> {
    size_t operator()(const tacta::SoundRef& ref) const noexcept { return tacta::qHash(ref); }
};
