/*
 * Lays small status icons out in a row and keeps that row at the top right of its parent. The
 * layout sizes the panel to its contents, so showing or hiding an icon resizes it; resizeEvent
 * then calls Reposition, which moves the panel and emits SigResize. A move does not resize, so
 * this ends after one round. Margins and spacing come from the skin.
 */
#include "player/osd/BorvOsdIndicatorPanel.h"

#include <QHBoxLayout>

#include "player/osd/BorvOsdPanel.h"
#include "player/osd/OsdPaintGate.h"
#include "skin/Skin.h"

namespace BorvOsdIndicatorPanelFile {
int SkinInt(int key)
{
    Skin *skin = GetSkinInstance();
    // Without a skin the measure reads as 0, so the panel can still be built.
    return skin ? skin->GetInt(SKIN_MODULE::BORV_OSD_INDICATOR_PANEL, key) : 0;
}
}  // namespace BorvOsdIndicatorPanelFile

BorvOsdIndicatorPanel::BorvOsdIndicatorPanel(QWidget *parent) : BorvFloatable(parent)
{
    using BorvOsdIndicatorPanelFile::SkinInt;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(SkinInt(SKIN_BORV_OSD_INDICATOR_PANEL::PANEL_FIX_HEIGHT));
    setMinimumWidth(0);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setDirection(QBoxLayout::RightToLeft);
    const int margin = SkinInt(SKIN_BORV_OSD_INDICATOR_PANEL::PANEL_CONTENT_MARGINS);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(SkinInt(SKIN_BORV_OSD_INDICATOR_PANEL::PANEL_SPACING));
    m_layout = layout;
    // Draws nothing itself: the OSD panel under it stays out of painting until an indicator shows.
    auto *osd = qobject_cast<BorvOsdPanel *>(parent);
    if (osd && osd->GetPaintGate()) {
        osd->GetPaintGate()->AddContainer(this);
    }
}

void BorvOsdIndicatorPanel::AddIndicator(QWidget *indicator)
{
    static_cast<QHBoxLayout *>(m_layout)->addWidget(indicator, 2);
}

void BorvOsdIndicatorPanel::SetOsdItemSize(OSD_ITEM_SIZE size)
{
    if (size == m_itemSize) {
        return;
    }
    m_itemSize = size;
    Reposition();
}

bool BorvOsdIndicatorPanel::IsAnyShow() const
{
    for (int i = 0; i < m_layout->count(); ++i) {
        QWidget *widget = m_layout->itemAt(i)->widget();
        // isHidden is the icon's own switch: an icon that is on still counts while the panel or
        // the window around it is off screen.
        if (widget && !widget->isHidden()) {
            return true;
        }
    }
    return false;
}

void BorvOsdIndicatorPanel::resizeEvent(QResizeEvent *event)
{
    BorvFloatable::resizeEvent(event);
    Reposition();  // the right edge stays where it was
}

void BorvOsdIndicatorPanel::Reposition()
{
    QWidget *parent = parentWidget();
    if (!parent) {
        return;
    }
    using BorvOsdIndicatorPanelFile::SkinInt;
    const bool small = m_itemSize == OSD_ITEM_SIZE_A;
    const int right = SkinInt(small ? SKIN_BORV_OSD_INDICATOR_PANEL::PANEL_MARGIN_RIGHT_A
                                    : SKIN_BORV_OSD_INDICATOR_PANEL::PANEL_MARGIN_RIGHT_B);
    const int top = SkinInt(small ? SKIN_BORV_OSD_INDICATOR_PANEL::PANEL_MARGIN_TOP_A
                                  : SKIN_BORV_OSD_INDICATOR_PANEL::PANEL_MARGIN_TOP_B);
    // With a parent 640 wide, a panel 60 wide and a right margin of 10, x becomes 640 - 60 - 10 =
    // 570.
    move(parent->width() - width() - right, top);
    emit SigResize();
}
