/*
 * Applies the camera skin's margins, sizes and spacings to the editor's page layouts, field grids
 * and field sets, and builds their label texts. NewFieldGrid makes a content widget with a grid
 * already styled by InitFieldGrid; the caller fills it and passes the grid's widget to
 * InitFieldSet. Nothing is kept between calls: each measure is read from the skin when it is
 * needed.
 */
#include "apps/camera/editor/CamEditFieldStyle.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QWidget>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/input/BorvFieldSet.h"

namespace CamEditFieldStyleFile {

int Geo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

}  // namespace CamEditFieldStyleFile

void CamEditFieldStyle::InitPageLayout(QBoxLayout *layout)
{
    if (!layout) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "page layout is null");
        return;
    }
    layout->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_EDIT_MARGINS));
    layout->setSpacing(CamEditFieldStyleFile::Geo(SKIN_CAMERA::GENERAL_FLDSET_SPACING));
}

void CamEditFieldStyle::InitFieldGrid(QGridLayout *grid, QWidget *content)
{
    // The two arguments are checked apart so that the log tells which one was missing; nothing is
    // styled unless both are there.
    if (!grid) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "layout for field style is null");
        return;
    }
    if (!content) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "layout widget for field style is null");
        return;
    }
    Skin *skin = GetSkinInstance();
    content->setMinimumSize(skin->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_FLDSET_CONTENT_MIN_SIZE));
    grid->setContentsMargins(
        skin->GetMargins(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_FLDSET_CONTENT_MARGINS));
    const int spacing = CamEditFieldStyleFile::Geo(SKIN_CAMERA::GENERAL_GRID_SPACING);
    grid->setHorizontalSpacing(spacing);
    grid->setVerticalSpacing(spacing);
    // Column 0 gets the same skin width that LabelWidth returns, so wrapping labels and the column
    // stay equal; change both together.
    grid->setColumnMinimumWidth(0, CamEditFieldStyleFile::Geo(SKIN_CAMERA::DEVICEEDIT_GRID_LABEL_WIDTH));
    grid->setColumnMinimumWidth(1, CamEditFieldStyleFile::Geo(SKIN_CAMERA::DEVICEEDIT_GRID_EDIT_WIDTH));
    grid->setColumnMinimumWidth(2, CamEditFieldStyleFile::Geo(SKIN_CAMERA::ICON_PADDING));
    grid->setColumnStretch(3, 1);
}

void CamEditFieldStyle::InitFieldSet(BorvFieldSet *set, QWidget *content)
{
    if (!set) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "field set for init is null");
        return;
    }
    if (!content) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "content for field set is null");
        return;
    }
    set->EnabledHfwSupport();
    InitFldset(set, content, true);
}

QGridLayout *CamEditFieldStyle::NewFieldGrid(QWidget *parent)
{
    // A field set's content is made in its body, where it is shown: moving a built tree there
    // would style it anew.
    auto *panel = qobject_cast<BorvPanel *>(parent);
    // With a plain parent the content becomes its direct child. With a null parent the cast gives
    // null too, and the content has no owner until the caller gives it one.
    auto *content = new QWidget(panel ? panel->GetBodyWidget() : parent);
    auto *grid = new QGridLayout(content);
    InitFieldGrid(grid, content);
    return grid;
}

int CamEditFieldStyle::LabelWidth()
{
    return CamEditFieldStyleFile::Geo(SKIN_CAMERA::DEVICEEDIT_GRID_LABEL_WIDTH);
}

int CamEditFieldStyle::DependentIndent()
{
    return CamEditFieldStyleFile::Geo(SKIN_CAMERA::GENERAL_SECOND_LEVEL_LEFT_INDENT);
}

QString CamEditFieldStyle::Label(StrTable::StringID id)
{
    return QStringLiteral("%1:").arg(StrTable::LoadStr(id));
}

QString CamEditFieldStyle::KbpsLabel(StrTable::StringID id)
{
    // The two-argument arg replaces both places in one pass, so a percent sign followed by a digit
    // in a translated label is not expanded again. "Bitrate" with the unit "Kbps" gives "Bitrate
    // (Kbps)", then the colon is added.
    const QString unit = QStringLiteral("(%1)").arg(StrTable::LoadStr(StrTable::vtry_common_bitrate_kb));
    return QStringLiteral("%1:").arg(QStringLiteral("%1 %2").arg(StrTable::LoadStr(id), unit));
}
