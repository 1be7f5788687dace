/*
 * Sizes and paints help-topic rows and turns pointer events over the painted questions into link
 * clicks. Painting feeds hit testing: DrawExpList stores each question's rectangle in m_links, and
 * HandleCustomBtn later looks the pointer position up there through GetHoverStrId. The result is
 * kept in m_state, from which IsShowHandCursor picks the cursor. A row therefore has to be painted
 * expanded before its questions can react.
 */
#include "apps/camera/helptopics/CamFaqListDelegate.h"

#include <QFontMetrics>
#include <QPainter>

#include "skin/Skin.h"

namespace CamFaqListDelegateFile {

// sizeHint and DrawExpList share these sizes, so the reserved height and the painted positions
// change together. GetItemHeight in the header repeats the 74 as a literal and has to follow
// kRowHeight.
const int kRowHeight = 74;
const int kQuestionStep = 28;
const int kListBottom = 20;
const int kBulletLeft = 23;
const int kTextLeft = 33;

QColor Skinned(int module, int key)
{
    return GetSkinInstance()->GetColor(module, key);
}

}  // namespace CamFaqListDelegateFile

CamFaqListDelegate::CamFaqListDelegate(QObject *parent) : BorvListDelegate(parent, LIST_STYLE_NO_RIGHT_COLUMN)
{
    qRegisterMetaType<CamFaqQuestion>("CamFaqQuestion");
    qRegisterMetaType<CamFaqQuestionList>("CamFaqQuestionList");
    SetIconBorderVisible(false);
}

QSize CamFaqListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    using namespace CamFaqListDelegateFile;
    int height = kRowHeight;
    // An expanded row with 3 questions is 74 + 28 * 3 + 20 = 178 pixels high. The height comes
    // from the stored count while DrawExpList loops over the list itself, so the two roles must
    // agree.
    if (index.data(FAQ_ROLE_EXPANDED).toBool()) {
        height += kQuestionStep * index.data(FAQ_ROLE_COUNT).toInt() + kListBottom;
    }
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height);
}

bool CamFaqListDelegate::IsShowExpList(const QModelIndex &index) const
{
    return index.data(FAQ_ROLE_EXPANDED).toBool();
}

void CamFaqListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    QFont font = painter->font();
    font.setWeight(75);
    font.setPixelSize(13);
    painter->setFont(font);
    painter->setPen(CamFaqListDelegateFile::Skinned(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    DrawText(painter, rect, index.data(FAQ_ROLE_TITLE).toString());
}

void CamFaqListDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    QFont font = painter->font();
    font.setWeight(50);
    font.setPixelSize(12);
    painter->setFont(font);
    painter->setPen(CamFaqListDelegateFile::Skinned(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    DrawText(painter, rect, index.data(FAQ_ROLE_DESC).toString());
}

void CamFaqListDelegate::DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace CamFaqListDelegateFile;
    const QColor link = Skinned(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_HYPER_TEXT);
    const CamFaqQuestionList questions = index.data(FAQ_ROLE_QUESTIONS).value<CamFaqQuestionList>();
    painter->save();
    QFont font = painter->font();
    font.setWeight(75);
    font.setPixelSize(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    painter->setFont(font);
    painter->setPen(link);
    const QFontMetrics metrics(font);
    // The map is mutable because painting is const. Even with no questions this creates the row's
    // entry, which HandleCustomBtn tests for.
    QMap<QString, QRect> &links = m_links[QPersistentModelIndex(index)];
    for (int i = 0; i < questions.size(); ++i) {
        // With the row's top at 100, the second question (i = 1) starts at 100 + 74 + 28 = 202.
        const int y = rect.top() + kRowHeight + kQuestionStep * i;
        painter->fillRect(QRect(kBulletLeft, y + 13, 4, 4), link);
        const QString text = questions.at(i).first;
        DrawRichTextWordWrap(painter, QPoint(kTextLeft, y), rect.width(),
                             QStringLiteral("<div style=\"line-height:%1px\">%2</div>").arg(20).arg(text));
        const int textWidth = metrics.horizontalAdvance(text);
        // The clickable area follows the text, not the full row. In a 400-pixel row, a 150-pixel
        // text gets 150 by 20, and a 500-pixel text gets 400 by 40, room for two lines.
        links.insert(questions.at(i).second,
                     QRect(kTextLeft, y, qMin(textWidth, rect.width()), textWidth > rect.width() ? 40 : 20));
    }
    painter->restore();
}

QString CamFaqListDelegate::GetHoverStrId(const QModelIndex &index, const QPoint &pos) const
{
    const QMap<QString, QRect> links = m_links.value(QPersistentModelIndex(index));
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        if (it.value().contains(pos)) {
            return it.key();
        }
    }
    return QString();
}

void CamFaqListDelegate::HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos)
{
    // Rows without recorded rectangles leave m_state untouched, unlike a miss within a recorded
    // row, which resets it below.
    if (!m_links.contains(QPersistentModelIndex(index))) {
        return;
    }
    const QString address = GetHoverStrId(index, pos);
    if (address.isEmpty()) {
        m_state = LINK_NORMAL;
        return;
    }
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_state = LINK_PRESSED;
            m_pressedRow = index;
            break;
        case QEvent::MouseButtonRelease:
            m_state = LINK_HOVER;
            // The persistent index follows its row when others are inserted or removed, and turns
            // invalid if the row itself goes, so such a release emits nothing.
            if (m_pressedRow.isValid() && m_pressedRow == QPersistentModelIndex(index)) {
                emit SigItemClicked(address);
            }
            break;
        case QEvent::MouseMove:
            // Moving across links with the button held keeps the pressed state.
            if (m_state != LINK_PRESSED) {
                m_state = LINK_HOVER;
            }
            break;
        default:
            break;
    }
}

bool CamFaqListDelegate::IsShowHandCursor() const
{
    return m_state == LINK_HOVER || m_state == LINK_PRESSED;
}
