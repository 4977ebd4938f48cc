#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace tacta::ImportRules {

// Lower-case file-name extensions that may be imported, in the order the
// import chooser offers them; a name matches whatever its case.
const QStringList& acceptedExtensionList();
const QSet<QString>& acceptedExtensions();

inline constexpr qint64 kMaxBytes = 10'485'760;       // 10 MiB
inline constexpr double kMaxSeconds = 30.05;           // the messages say 30
inline constexpr double kDecodeSeconds = 30.0;         // what is kept of a longer file

// Why a file was not imported, with what the message names.
struct Refusal {
    enum class Kind { UnsupportedType, TooBig, TooLong, NotAudio, Unreadable };

    Kind kind = Kind::NotAudio;
    QString extension;     // UnsupportedType: as written in the file name
    double megabytes = 0;  // TooBig: bytes / 1,048,576
    double seconds = 0;    // TooLong: the measured duration

    static Refusal unsupportedType(const QString& extension) { return {Kind::UnsupportedType, extension, 0, 0}; }
    static Refusal tooBig(double megabytes) { return {Kind::TooBig, {}, megabytes, 0}; }
    static Refusal tooLong(double seconds) { return {Kind::TooLong, {}, 0, seconds}; }
    static Refusal notAudio() { return {Kind::NotAudio, {}, 0, 0}; }
    static Refusal unreadable() { return {Kind::Unreadable, {}, 0, 0}; }

    // The English sentence shown to the user; numbers never follow the locale.
    QString description() const;

    friend bool operator==(const Refusal&, const Refusal&) = default;
};

// The file-name, size and length rules, in that order. Pure.
std::optional<Refusal> check(const QString& extension, qint64 bytes, double seconds);

}  // namespace tacta::ImportRules
