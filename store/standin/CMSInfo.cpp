/*
 * Creates the one shared instance at the first GetInstance call.
 */
#include "store/standin/CMSInfo.h"

CMSInfo *CMSInfo::GetInstance()
{
    static CMSInfo instance;
    return &instance;
}
