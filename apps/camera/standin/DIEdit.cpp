#include "apps/camera/standin/DIEdit.h"

#include "strings/StrTable.h"

DIEdit::DIEdit(QWidget *parent)
    : IoPortPageStandIn(parent, StrTable::LoadStr(StrTable::camera_abbre_camera_digital_input), QStringLiteral("io_port_digital_input"))
{
}

void DIEdit::SetDINum(int count, bool multiDI)
{
    SetPortNum(count);
    m_multiDI = multiDI;
}
