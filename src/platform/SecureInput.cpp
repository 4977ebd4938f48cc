/*
 * Holds the process-wide flag, built on the first call.
 */
#include "platform/SecureInput.h"

namespace tacta {

SecureInputFlag& secureInputFlag()
{
    static SecureInputFlag flag;
    return flag;
}

}  // namespace tacta
