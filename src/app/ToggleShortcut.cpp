#include "app/ToggleShortcut.h"

#include "model/StoredJson.h"
#include "platform/Log.h"

#include <QJsonObject>

namespace tacta {

namespace {
const QString kKey = QLatin1String(kToggleSoundShortcutName);
}

ToggleShortcut::ToggleShortcut(QString storePath, Backends backends, QObject* parent)
    : QObject(parent), m_storePath(std::move(storePath)), m_backends(std::move(backends))
{
}

ToggleShortcut::~ToggleShortcut() = default;

std::optional<std::optional<ShortcutBinding>> ToggleShortcut::readStored(const QString& path)
{
    return loadStoredJSON<std::optional<ShortcutBinding>>(
        path, [](const QJsonValue& json) -> std::optional<std::optional<ShortcutBinding>> {
            if (!json.isObject())
                return std::nullopt;
            const QJsonValue value = json.toObject().value(kKey);
            if (value.isNull())
                return std::optional<ShortcutBinding>();
            if (value.isUndefined())
                return defaultToggleSoundBinding();
            const ShortcutBinding binding = ShortcutBinding::fromText(value.toString());
            if (!binding.isValid())
                return std::nullopt;
            return binding;
        },
        kMaxShortcutBytes);
}

bool ToggleShortcut::writeStored(const QString& path, const std::optional<ShortcutBinding>& binding)
{
    QJsonObject document;
    document.insert(kKey, binding ? QJsonValue(binding->text()) : QJsonValue(QJsonValue::Null));
    return writeFileAtomically(path, encodeStoredJSON(document));
}

void ToggleShortcut::start()
{
    m_binding = readStored(m_storePath).value_or(defaultToggleSoundBinding());
    bind();
}

bool ToggleShortcut::setBinding(const std::optional<ShortcutBinding>& binding)
{
    if (binding && !binding->isValid())
        return false;
    if (!writeStored(m_storePath, binding)) {
        qCWarning(lcApp, "Couldn't store the sound on/off shortcut");
        return false;
    }
    if (binding == m_binding)
        return true;
    m_binding = binding;
    bind();
    return true;
}

void ToggleShortcut::bind()
{
    // The old grab or portal session goes first, so the new one can take the keys.
    m_shortcut.reset();
    if (m_binding) {
        if (m_backends.portal)
            m_shortcut = m_backends.portal(*m_binding);
        if (!m_shortcut && m_backends.x11)
            m_shortcut = m_backends.x11(*m_binding);
        if (!m_shortcut)
            m_shortcut = makeCommandShortcut(m_backends.executable);
        connect(m_shortcut.get(), &GlobalShortcut::released, this, &ToggleShortcut::released);
        connect(m_shortcut.get(), &GlobalShortcut::bindingTextChanged, this, &ToggleShortcut::changed);
        qCInfo(lcApp, "Sound on/off: %s", qUtf8Printable(m_shortcut->bindingText()));
    }
    Q_EMIT changed();
}

ToggleShortcut::Mode ToggleShortcut::mode() const
{
    if (!m_shortcut)
        return Mode::None;
    switch (m_shortcut->backend()) {
    case GlobalShortcut::Backend::Portal: return Mode::Portal;
    case GlobalShortcut::Backend::X11Grab: return Mode::X11Grab;
    case GlobalShortcut::Backend::Command: return Mode::Command;
    }
    return Mode::None;
}

QString ToggleShortcut::bindingText() const
{
    if (!m_binding)
        return {};
    return mode() == Mode::Portal ? m_shortcut->bindingText() : m_binding->text();
}

QString ToggleShortcut::command() const
{
    return m_backends.executable + QStringLiteral(" --toggle-sound");
}

}  // namespace tacta
