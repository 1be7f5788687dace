#include "apps/log/LogSettingsEditFormDelegate.h"

#include <QPainter>

#include "skin/Skin.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvCheckBoxDelegateHelper.h"

namespace LogSettingsEditFormDelegateFile {
constexpr int kCheckBoxRole = Qt::UserRole + 1;  // 257: the cell is drawn as a check box
constexpr int kGreyRole = Qt::UserRole + 2;      // 258: the type is not marked for the batch
constexpr int kTextIndent = 30;
}  // namespace LogSettingsEditFormDelegateFile

LogSettingsEditFormDelegate::LogSettingsEditFormDelegate(QTableView *view, QObject *parent)
    : BorvGridDelegate(view, parent), m_checkBox(new BorvCheckBoxDelegateHelper)
{
    m_checkBox->setParent(this);
}

LogSettingsEditFormDelegate::~LogSettingsEditFormDelegate() = default;

void LogSettingsEditFormDelegate::SlotToggleEdit(bool blEdit)
{
    m_checkBox->SetPreviewMode(!blEdit);
}

bool LogSettingsEditFormDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                              const QStyleOptionViewItem &option, const QModelIndex &index)
{
    m_checkBox->EditorEvent(event, model, option, index);
    return BorvGridDelegate::editorEvent(event, model, option, index);
}

void LogSettingsEditFormDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    using namespace LogSettingsEditFormDelegateFile;
    if (!painter) {
        return;
    }
    if (index.data(kCheckBoxRole).toBool()) {
        m_checkBox->PaintCheckBox(painter, rect, index);
        return;
    }
    painter->save();
    if (!IsGroupItem(index)) {
        const bool grey = index.data(kGreyRole).toBool();
        painter->setPen(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, grey ? SKIN_GENERAL::GRAY_COLOR_HEX
                                                                                : SKIN_GENERAL::BLACK_COLOR_HEX));
    }
    QRect text = rect;
    text.setLeft(rect.left() + kTextIndent);
    const QString shown =
        painter->fontMetrics().elidedText(index.data(Qt::ToolTipRole).toString(), Qt::ElideRight, text.width());
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, shown);
    painter->restore();
}
