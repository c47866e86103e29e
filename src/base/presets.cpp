/*
 * Holds the one TPresets of the process, created on the first call.
 */
#include "base/presets.h"

namespace velto {

TPresets& CurrentPresets() {
    static TPresets presets;
    return presets;
}

} // namespace velto
