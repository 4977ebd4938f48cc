/*
 * Turns any error of the user-sound store into one sentence by dispatching on the variant's
 * current alternative.
 */
#include "usersounds/UserSoundError.h"

namespace tacta {

QString describe(EditError)
{
    return QStringLiteral("The original of this sound is missing, so it can't be trimmed again. It still plays as it is.");
}

QString describe(const UserSoundError& error)
{
    return std::visit(
        [](const auto& e) -> QString {
            using E = std::decay_t<decltype(e)>;
            // A new alternative needs a branch or its own describe overload; otherwise it would
            // convert back to the variant and recurse without end.
            if constexpr (std::is_same_v<E, ImportRules::Refusal>)
                return e.description();
            else if constexpr (std::is_same_v<E, FileError>)
                return e.message;
            else
                return describe(e);
        },
        error);
}

}  // namespace tacta
