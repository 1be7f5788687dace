#include "apps/camera/standin/DOEdit.h"

#include "strings/StrTable.h"

DOEdit::DOEdit(QWidget *parent)
    : IoPortPageStandIn(parent, StrTable::LoadStr(StrTable::digital_output_digital_output), QStringLiteral("io_port_digital_output"))
{
}
