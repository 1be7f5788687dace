/*
 * Creates the one shared source list at the first GetInstance call.
 */
#include "store/standin/BorvSrcList.h"

BorvSrcList *BorvSrcList::GetInstance()
{
    static BorvSrcList instance;
    return &instance;
}
