#include "apps/camera/standin/CamListStreamPathWin.h"

#include "apps/camera/CamItemRoles.h"
#include "strings/StrTable.h"

CamListStreamPathWin::CamListStreamPathWin(const QModelIndex &index)
    : CamPlaceholderWindow(StrTable::LoadStr(StrTable::rtsp_get_stream_path))
    , m_camId(index.data(CAM_ROLE_ID).toInt())
{
}
