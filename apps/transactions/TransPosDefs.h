#pragma once
// The item data roles of a POS device row (POS_ENUM_MODEL_IDX): one QStandardItem per device of
// a "BORV.Vantory.Transactions.Device" "Enum" reply, every role set from the record by
// TransListPage::CreateStandItem, read by the list rows, the editor and its pages.

#include <Qt>

enum POS_ENUM_MODEL_IDX : int
{
    POS_IDX_BAUDRATE = Qt::UserRole,  // 256
    POS_IDX_CONNECTOR,
    POS_IDX_DATABITS,
    POS_IDX_CRV_ID,
    POS_IDX_ENABLE,
    POS_IDX_ENCODING,
    POS_IDX_FLOWCONTROL,
    POS_IDX_HOST,
    POS_IDX_ID,
    POS_IDX_ID_ON_REC,  // "id_on_rec_server" of a recording server's device, else "id"
    POS_IDX_NAME,
    POS_IDX_OSD_POSITION,
    POS_IDX_OSD_FONTCOLOR,
    POS_IDX_OSD_FONTSIZE,
    POS_IDX_OSD_FONTSTYLE,
    POS_IDX_OSD_TEXTALIGN,
    POS_IDX_OSD_BG_COLOR,
    POS_IDX_OSD_BG_TRANS,
    POS_IDX_OSD_ENABLE,
    POS_IDX_PAIREDCAM_ID,
    POS_IDX_PAIREDCAM_STREAM,
    POS_IDX_PAIREDCAM_ENABLE,
    POS_IDX_PARITYCHECK,
    POS_IDX_PORT,
    POS_IDX_PARSING_RULE,  // compact JSON text; "null" when the record has none
    POS_IDX_STATUS,
    POS_IDX_STOPBITS,
    POS_IDX_TRANS_SOURCE,
    POS_IDX_EXPANDED,  // not from the record: the row's detail list is open
    POS_IDX_OMIT_SEGMENTS,
    POS_IDX_OSD_KEEP_SECONDS,
    POS_IDX_OSD_CLEAR_TRIGGER,
    POS_IDX_OSD_CLEAR_TRIGGER_TEXT,  // 288
};

static_assert(POS_IDX_OSD_CLEAR_TRIGGER_TEXT == 288, "POS device roles are numbered from 256 to 288");
