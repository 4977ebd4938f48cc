/*
 * Decides whether a file may be imported and words the refusal. check() returns the first rule
 * broken as a Refusal, which carries the extension or figure that description() puts into its
 * message.
 */
#include "usersounds/ImportRules.h"

#include <charconv>

namespace tacta::ImportRules {

namespace {
// printf-style fixed notation in the C locale, whatever the process locale is.
QString fixed(double value, int decimals)
{
    char buffer[64];
    // to_chars() writes no terminating zero, so the length comes from result.ptr. A number too
    // long for the buffer, such as 1e80, reports an error and takes the QString route.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return QString::number(value, 'f', decimals);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

const QString kUseFormats = QStringLiteral("Use WAV, AIFF, MP3, M4A or CAF.");
}  // namespace

const QStringList& acceptedExtensionList()
{
    static const QStringList extensions{
        QStringLiteral("wav"), QStringLiteral("wave"), QStringLiteral("aif"), QStringLiteral("aiff"),
        QStringLiteral("aifc"), QStringLiteral("mp3"), QStringLiteral("m4a"), QStringLiteral("caf"),
    };
    return extensions;
}

const QSet<QString>& acceptedExtensions()
{
    static const QSet<QString> extensions(acceptedExtensionList().begin(), acceptedExtensionList().end());
    return extensions;
}

QString Refusal::description() const
{
    switch (kind) {
    case Kind::UnsupportedType:
        return QStringLiteral("\u201C.") + extension + QStringLiteral("\u201D files aren't supported. ") + kUseFormats;
    case Kind::TooBig:
        return QStringLiteral("This file is %1 MB. Sounds must be 10 MB or smaller.").arg(fixed(megabytes, 1));
    case Kind::TooLong:
        return QStringLiteral("This sound is %1 seconds long. Sounds must be 30 seconds or shorter.")
            .arg(fixed(seconds, 0));
    case Kind::NotAudio:
        return QStringLiteral("This isn't an audio file. ") + kUseFormats;
    case Kind::Unreadable:
        return QStringLiteral("This file couldn't be read as audio.");
    }
    return {};
}

std::optional<Refusal> check(const QString& extension, qint64 bytes, double seconds)
{
    if (extension.isEmpty())
        return Refusal::notAudio();
    // Matching ignores case, but the refusal keeps the extension as given, so "OGG" is shown in
    // capitals.
    if (!acceptedExtensions().contains(extension.toLower()))
        return Refusal::unsupportedType(extension);
    // Exactly 10,485,760 bytes still pass; 15,728,640 bytes are refused and shown as 15.0 MB.
    if (bytes > kMaxBytes)
        return Refusal::tooBig(double(bytes) / 1'048'576.0);
    if (seconds > kMaxSeconds)
        return Refusal::tooLong(seconds);
    return std::nullopt;
}

}  // namespace tacta::ImportRules
