#include "app/KeyRepeatRule.h"

namespace tacta {

KeyMeaning keyMeaning(const KeyHistory& key, const KeyEventFacts& event)
{
    if (!event.press)
        return event.markedRepeat ? KeyMeaning::repeatUp : KeyMeaning::up;
    if (key.down || event.markedRepeat)
        return KeyMeaning::repeatDown;
    // A real release and a new press never share a millisecond; a repeat's pair always does.
    if (event.time != 0 && key.releasedJustBefore == event.time)
        return KeyMeaning::repeatDown;
    return KeyMeaning::firstDown;
}

}  // namespace tacta
