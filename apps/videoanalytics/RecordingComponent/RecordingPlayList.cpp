/*
 * Builds a panel of two pages, rows or an empty notice, above a count line, and turns a play
 * request on a row into flags in the model plus a signal. The model is the shared state: the view
 * draws from it, page and count follow its row count, and the playing mark is a role of a row.
 * This widget connects nothing to the model's row signals, so code that adds or removes rows
 * through GetBaseModel must call UpdateView afterwards, as VARecordingLoader does.
 */
#include "apps/videoanalytics/RecordingComponent/RecordingPlayList.h"

#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyleOption>
#include <QVBoxLayout>

#include "apps/recording/RecPlaylistDelegate.h"
#include "apps/recording/RecUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/itemview/BorvEmptyWidget.h"
#include "widget/itemview/BorvListView.h"

namespace RecordingPlayListFile {

QString SkinColour(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key).name(QColor::HexRgb);
}

// The play list delegate's look for the adjuster's lists.
constexpr int kDelegateFlags = 6;
constexpr int kCountHeight = 30;

}  // namespace RecordingPlayListFile

RecordingPlayList::RecordingPlayList(QWidget *parent) : QWidget(parent)
{
    using RecordingPlayListFile::SkinColour;
    // The style sheet below selects by this name, which keeps the border off the child widgets.
    setObjectName(QStringLiteral("PlayList"));
    const QString separator = SkinColour(SKIN_GENERAL::SEPERATOR_COLOR);
    setStyleSheet(
        QStringLiteral("QWidget#PlayList{border: 0px; border-top: 1px solid; border-bottom: 1px solid;"
                       "border-color: ") +
        separator + QStringLiteral("; }"));
    m_model = new QStandardItemModel(this);
    m_stack = new QStackedWidget(this);
    m_empty = new BorvEmptyWidget(m_stack, StrTable::smartsearch_no_item_list);
    m_listView = new BorvListView(m_stack);
    m_listView->setObjectName(QStringLiteral("PlayListView"));
    m_listView->setItemDelegate(new RecPlaylistDelegate(m_listView, RecordingPlayListFile::kDelegateFlags));
    m_listView->setModel(m_model);
    // SLOT() yields text, so renaming SlotPlayItem or changing its argument still compiles, but
    // the play button and the double click would no longer reach it.
    m_listView->SetPlayBehavior(SLOT(SlotPlayItem(QModelIndex)), this);
    m_listView->SetDblClickBehavior(SLOT(SlotPlayItem(QModelIndex)), this);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_listView);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("PlayListCount"));
    m_count->setFixedHeight(RecordingPlayListFile::kCountHeight);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_count->setTextFormat(Qt::RichText);
    m_count->setStyleSheet(
        QStringLiteral("QLabel{border: 0px; border-top: 1px solid ") + separator +
        QStringLiteral("; color: ") + SkinColour(SKIN_GENERAL::PRIMARY_TEXT_COLOR) +
        QStringLiteral("; font-size: ") +
        QString::number(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL)) +
        QStringLiteral("px; ;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_stack, 1);
    layout->addWidget(m_count);
    // The model has no rows yet, so the panel starts on the empty page with a count of 0.
    UpdateView();
}

void RecordingPlayList::UpdateView()
{
    m_stack->setCurrentWidget(m_model->rowCount() > 0 ? static_cast<QWidget *>(m_listView) : m_empty);
    UpdatePlaylistItemCount();
}

bool RecordingPlayList::IsShowingEmpty() const
{
    return m_stack->currentWidget() == m_empty;
}

void RecordingPlayList::UpdatePlaylistItemCount()
{
    // The label parses rich text, hence the escaping of the translated words. They are also filled
    // in last, so a percent sign and digit inside them is not taken for a place marker.
    m_count->setText(QStringLiteral("<b><span style=\"color:%1;\">%2</span></b> %3")
                         .arg(RecordingPlayListFile::SkinColour(SKIN_GENERAL::INFO_BLUE_COLOR))
                         .arg(m_model->rowCount())
                         .arg(StrTable::LoadStr(StrTable::vtry_common_items).toHtmlEscaped()));
}

// Stops at the first marked row. That is enough because SlotPlayItem clears before it marks, which
// keeps at most one row playing.
void RecordingPlayList::ClearPlaying()
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *item = m_model->item(row);
        if (item && item->data(REC_ROLE_PLAYING).toBool()) {
            item->setData(false, REC_ROLE_PLAYING);
            return;
        }
    }
}

void RecordingPlayList::SlotPlayItem(QModelIndex index)
{
    // An invalid index has a null model, so it fails this test just as an index of another model
    // does. The return comes before any change, and the row playing now keeps its mark.
    QStandardItem *item = index.model() == m_model ? m_model->itemFromIndex(index) : nullptr;
    if (!item) {
        return;
    }
    // Clearing has to come first: when the same row is played again, the reverse order would wipe
    // the mark just set.
    ClearPlaying();
    item->setData(true, REC_ROLE_PLAYING);
    item->setData(true, REC_ROLE_VIEWED);
    // Sent after the roles are written, so a receiver that reads the row sees it as playing and
    // viewed.
    emit SigPlayItem(index);
}

// A QWidget subclass with Q_OBJECT does not paint its style sheet's border by itself; drawing
// PE_Widget through the style does it.
void RecordingPlayList::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
