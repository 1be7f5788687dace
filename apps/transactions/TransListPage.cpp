#include "apps/transactions/TransListPage.h"

#include <QStandardItem>

#include "apps/transactions/TransPosDefs.h"
#include "core/VTRYJson.h"

namespace TransListPageFile {

QString Text(const Json::Value &record, const char *key, const char *defaultValue)
{
    return QString::fromStdString(JsonIn(record, key, defaultValue));
}

}  // namespace TransListPageFile

QStandardItem *TransListPage::CreateStandItem(const Json::Value &record)
{
    using TransListPageFile::Text;
    auto *item = new QStandardItem;
    const int crvId = JsonIn(record, "crv_id", 0);
    const int id = JsonIn(record, "id", 0);
    item->setData(JsonIn(record, "baudrate", 9600), POS_IDX_BAUDRATE);
    item->setData(JsonIn(record, "connector", 0), POS_IDX_CONNECTOR);
    item->setData(JsonIn(record, "databits", 0), POS_IDX_DATABITS);
    item->setData(crvId, POS_IDX_CRV_ID);
    item->setData(JsonIn(record, "enable", true), POS_IDX_ENABLE);
    item->setData(Text(record, "encoding", ""), POS_IDX_ENCODING);
    item->setData(JsonIn(record, "flowcontrol", 0), POS_IDX_FLOWCONTROL);
    item->setData(Text(record, "host", ""), POS_IDX_HOST);
    item->setData(id, POS_IDX_ID);
    item->setData(crvId != 0 ? JsonIn(record, "id_on_rec_server", 0) : id, POS_IDX_ID_ON_REC);
    item->setData(Text(record, "name", ""), POS_IDX_NAME);
    item->setData(JsonIn(record, "osd_position", 0), POS_IDX_OSD_POSITION);
    item->setData(Text(record, "osd_fontcolor", ""), POS_IDX_OSD_FONTCOLOR);
    item->setData(JsonIn(record, "osd_fontsize", 12), POS_IDX_OSD_FONTSIZE);
    item->setData(JsonIn(record, "osd_fontstyle", 0), POS_IDX_OSD_FONTSTYLE);
    item->setData(JsonIn(record, "osd_textalign", 0), POS_IDX_OSD_TEXTALIGN);
    item->setData(Text(record, "osd_bg_color", ""), POS_IDX_OSD_BG_COLOR);
    item->setData(JsonIn(record, "osd_bg_trans", 0), POS_IDX_OSD_BG_TRANS);
    item->setData(JsonIn(record, "osd_enable", true), POS_IDX_OSD_ENABLE);
    item->setData(JsonIn(record, "pairedcam_id", 0), POS_IDX_PAIREDCAM_ID);
    item->setData(JsonIn(record, "pairedcam_stream", 0), POS_IDX_PAIREDCAM_STREAM);
    item->setData(JsonIn(record, "pairedcam_enable", false), POS_IDX_PAIREDCAM_ENABLE);
    item->setData(JsonIn(record, "paritycheck", 0), POS_IDX_PARITYCHECK);
    item->setData(JsonIn(record, "port", 0), POS_IDX_PORT);
    const Json::Value &rule = VTRYJson::MemberOrNull(record, "pos_parsing_rule");
    item->setData(QString::fromStdString(VTRYJson::Write(rule, true)), POS_IDX_PARSING_RULE);
    item->setData(JsonIn(record, "status", 0), POS_IDX_STATUS);
    item->setData(JsonIn(record, "stopbits", 0), POS_IDX_STOPBITS);
    item->setData(JsonIn(record, "trans_source", 0), POS_IDX_TRANS_SOURCE);
    item->setData(Text(record, "omit_segments", "0"), POS_IDX_OMIT_SEGMENTS);
    item->setData(JsonIn(record, "osd_keep_seconds", 10), POS_IDX_OSD_KEEP_SECONDS);
    item->setData(JsonIn(record, "osd_clear_trigger", 0), POS_IDX_OSD_CLEAR_TRIGGER);
    item->setData(Text(record, "osd_clear_trigger_text", ""), POS_IDX_OSD_CLEAR_TRIGGER_TEXT);
    return item;
}
