#pragma once

#include <QString>

namespace tacta {

// A key's stored release choice. In a profile file: the key "release" holds
// the reference text (sound), is absent (inherit) or is null (none).
class ReleaseSetting {
public:
    enum class Kind { Sound, Inherit, None };

    ReleaseSetting() = default;  // inherit
    static ReleaseSetting sound(QString refText) { return ReleaseSetting(Kind::Sound, std::move(refText)); }
    static ReleaseSetting inherit() { return {}; }
    static ReleaseSetting none() { return ReleaseSetting(Kind::None, {}); }

    Kind kind() const { return m_kind; }
    bool isSound() const { return m_kind == Kind::Sound; }
    bool isInherit() const { return m_kind == Kind::Inherit; }
    bool isNone() const { return m_kind == Kind::None; }
    // The reference text of a sound release, kept unparsed; empty otherwise.
    const QString& text() const { return m_text; }

    bool operator==(const ReleaseSetting&) const = default;

private:
    ReleaseSetting(Kind kind, QString text) : m_kind(kind), m_text(std::move(text)) {}

    Kind m_kind = Kind::Inherit;
    QString m_text;
};

}  // namespace tacta
