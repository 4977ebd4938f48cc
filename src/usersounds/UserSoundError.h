#pragma once

#include "usersounds/AudioProcessor.h"
#include "usersounds/ImportRules.h"

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace tacta {

// A re-trim that cannot start.
enum class EditError { OriginalMissing };

// A file that could not be decoded or written; the message is the reader's or
// writer's own.
struct FileError {
    QString message;
    friend bool operator==(const FileError&, const FileError&) = default;
};

// Everything an operation of the user-sound store can fail with.
using UserSoundError = std::variant<ImportRules::Refusal, AudioProcessor::ProcessError, EditError, FileError>;

// The English sentence shown to the user.
QString describe(EditError error);
QString describe(const UserSoundError& error);

// A value, or the error that took its place.
template <typename T>
class Outcome {
public:
    Outcome(T value) : m_result(std::in_place_index<0>, std::move(value)) {}
    Outcome(UserSoundError error) : m_result(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_result.index() == 0; }
    const T& value() const { return std::get<0>(m_result); }
    T& value() { return std::get<0>(m_result); }
    const UserSoundError& error() const { return std::get<1>(m_result); }

private:
    std::variant<T, UserSoundError> m_result;
};

}  // namespace tacta
