/*
 * Holds the program's single set of link lookups, created on first use.
 */
#include "properties/link_lookups.h"

namespace velto {

TLinkLookups& LinkLookups() {
    static TLinkLookups lookups;
    return lookups;
}

} // namespace velto
