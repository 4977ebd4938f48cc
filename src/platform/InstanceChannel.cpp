/*
 * Turns requests between copies of the program into text and back, and hands received ones to the
 * event loop. The sending side goes through toPlatformData and requestLine; on the receiving side
 * parseRequestLine rebuilds request and hints, and deliver() announces them. Hints pass the filter
 * in fromPlatformData both from the environment and from a received line, so a malformed value
 * becomes an empty one.
 */
#include "platform/InstanceChannel.h"

#include <QUrl>

namespace tacta {

QString requestName(InstanceRequest request)
{
    switch (request) {
    case InstanceRequest::Activate: return QStringLiteral("Activate");
    case InstanceRequest::ToggleSound: return QStringLiteral("ToggleSound");
    }
    return {};
}

std::optional<InstanceRequest> requestFromName(const QString& name)
{
    // A new request has to be added both to this list and to the switch in requestName, or it
    // could be sent but not recognised.
    for (InstanceRequest request : {InstanceRequest::Activate, InstanceRequest::ToggleSound}) {
        if (requestName(request) == name)
            return request;
    }
    return std::nullopt;
}

namespace {

const QString kActivationToken = QStringLiteral("activation-token");
const QString kStartupId = QStringLiteral("desktop-startup-id");
// Tokens are short ASCII texts; anything else is not one.
constexpr qsizetype kMaxHintLength = 512;

bool isHint(const QString& value)
{
    if (value.isEmpty() || value.size() > kMaxHintLength)
        return false;
    for (QChar c : value) {
        if (c.unicode() < 0x21 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

}  // namespace

ActivationHints ActivationHints::fromEnvironment()
{
    QVariantMap data;
    data.insert(kActivationToken, qEnvironmentVariable("XDG_ACTIVATION_TOKEN"));
    data.insert(kStartupId, qEnvironmentVariable("DESKTOP_STARTUP_ID"));
    return fromPlatformData(data);
}

QVariantMap ActivationHints::toPlatformData() const
{
    QVariantMap data;
    if (!activationToken.isEmpty())
        data.insert(kActivationToken, activationToken);
    if (!desktopStartupId.isEmpty())
        data.insert(kStartupId, desktopStartupId);
    return data;
}

ActivationHints ActivationHints::fromPlatformData(const QVariantMap& data)
{
    auto read = [&](const QString& key) {
        const QVariant value = data.value(key);
        // A missing key gives an invalid QVariant, which fails this test just as a number would.
        if (value.metaType().id() != QMetaType::QString)
            return QString();
        const QString text = value.toString();
        return isHint(text) ? text : QString();
    };
    return {read(kActivationToken), read(kStartupId)};
}

QByteArray requestLine(InstanceRequest request, const ActivationHints& hints)
{
    QByteArray line = requestName(request).toUtf8();
    const QVariantMap data = hints.toPlatformData();
    // Percent-encoding keeps a space or '=' inside a value from splitting the line: the token
    // "a=b" gives "Activate activation-token=a%3Db".
    for (auto it = data.cbegin(); it != data.cend(); ++it)
        line += ' ' + it.key().toUtf8() + '=' + QUrl::toPercentEncoding(it.value().toString());
    return line;
}

std::optional<std::pair<InstanceRequest, ActivationHints>> parseRequestLine(const QByteArray& line)
{
    const QList<QByteArray> words = line.trimmed().split(' ');
    const auto request = requestFromName(QString::fromUtf8(words.value(0)));
    if (!request)
        return std::nullopt;
    QVariantMap data;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const qsizetype equals = words[i].indexOf('=');
        // Skips words without a key, including the empty ones that double spaces give. The first
        // '=' splits, and a repeated key keeps its last value.
        if (equals <= 0)
            continue;
        data.insert(QString::fromUtf8(words[i].left(equals)),
                    QString::fromUtf8(QByteArray::fromPercentEncoding(words[i].mid(equals + 1))));
    }
    return std::pair{*request, ActivationHints::fromPlatformData(data)};
}

void InstanceChannel::deliver(InstanceRequest request, ActivationHints hints)
{
    QMetaObject::invokeMethod(
        this,
        [this, request, hints = std::move(hints)] {
            // Set in the same turn as the signal: with two requests queued, each handler still
            // reads the hints of its own request.
            m_receivedHints = hints;
            Q_EMIT requestReceived(request);
        },
        Qt::QueuedConnection);
}

}  // namespace tacta
