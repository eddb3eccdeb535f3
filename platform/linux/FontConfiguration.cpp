/*
 * Makes fontconfig load its configuration before text is first drawn.
 */
#include "platform/linux/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

namespace platform::linux_backend {

void LoadFontConfiguration()
{
    FcInit();
}

} // namespace platform::linux_backend
