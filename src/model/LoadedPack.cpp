/*
 * Takes one take's rms as the pack's loudness, allowing for a null or empty r2 set.
 */
#include "model/LoadedPack.h"

namespace tacta {

float LoadedPack::referenceRMS() const
{
    const SampleSetPtr& home = m_press[static_cast<std::size_t>(Slot::r2)];
    if (!home || home->takes().empty())
        return 0.1f;
    return home->takes().front()->rms();
}

}  // namespace tacta
