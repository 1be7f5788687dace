/*
 * Registers the record's name with Qt at run time, which Q_DECLARE_METATYPE alone leaves undone.
 */
#include "player/imgproc/BorvImgProcParam.h"

void BorvImgProcParam::RegisterMetaType()
{
    qRegisterMetaType<BorvImgProcParam>("BorvImgProcParam");
}
