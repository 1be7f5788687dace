#include "widget/input/BorvComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>
#include <QtMath>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/Repolish.h"
#include "widget/WidgetUtils.h"
#include "widget/input/BorvComboBoxDelegate.h"
#include "widget/input/BorvFieldReason.h"
#include "widget/label/ElidedTextCache.h"
#include "widget/shadow/BorvCmbShadow.h"
#include "widget/shadow/BorvWidgetShadow.h"
#include "widget/window/MainDialogBase.h"

namespace BorvComboBoxImpl {

int ComboInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_COMBO_BOX, key);
}

QColor ComboColor(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::BORV_COMBO_BOX, key);
}

const QString &DefaultEmptyText()
{
    static const QString text = QStringLiteral("--");
    return text;
}

// QComboBox's style option for a box (the function is protected; named through a subclass, its
// pointer serves any box).
struct ComboStyleOption : QComboBox
{
    static void Init(const QComboBox *box, QStyleOptionComboBox *option)
    {
        (box->*(&ComboStyleOption::initStyleOption))(option);
    }
};

// Whether the box's width is fixed (least and greatest width the same): then no layout reads the
// width of its size hints.
bool IsWidthFixed(const QComboBox *box)
{
    return box->minimumWidth() == box->maximumWidth();
}

// Both size hints of a box of fixed width. QComboBox's own measure the text of every entry for
// their width, which the fixed width overrides in every layout; the height is worked out as
// QComboBox does: the font's line height, or the icon's when an entry has one, grown by the
// style's frame and arrow.
QSize FixedWidthHint(const QComboBox *box, bool hasIcon)
{
    QSize hint(box->minimumWidth(), qMax(qCeil(QFontMetricsF(box->fontMetrics()).height()), 14) + 2);
    if (hasIcon) {
        hint.setHeight(qMax(hint.height(), box->iconSize().height() + 2));
    }
    QStyleOptionComboBox option;
    ComboStyleOption::Init(box, &option);
    hint = box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, hint, box);
    hint.setWidth(box->minimumWidth());
    return hint.expandedTo(QApplication::globalStrut());
}

}  // namespace BorvComboBoxImpl

using namespace BorvComboBoxImpl;

BorvComboBox::BorvComboBox(QWidget *parent) : QComboBox(parent)
{
    m_tipWidget = new QWidget(this);
    m_tipWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tipWidget->setObjectName(QStringLiteral("TipWidget"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tipWidget);

    new BorvCmbShadow(this);

    connect(this, &QComboBox::currentTextChanged, this, [this]() { m_displayText.clear(); });
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this]() { update(); });
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &BorvComboBox::SlotCurrentIndexChanged);
    connect(model(), &QAbstractItemModel::rowsInserted, this, &BorvComboBox::SlotRowsInserted);

    setCursor(GetCursor(CURSOR_POINTING_HAND));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    setMinimumSize(ComboInt(SKIN_BORV_COMBO_BOX::BOX_MIN_W), ComboInt(SKIN_BORV_COMBO_BOX::BOX_MIN_H));
    setContextMenuPolicy(Qt::NoContextMenu);
    SetFont(this, GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    setInsertPolicy(QComboBox::NoInsert);

    SetEmptyText(DefaultEmptyText());
    setCurrentIndex(-1);
    ResetErrMsg();
}

BorvComboBox::~BorvComboBox() = default;

void BorvComboBox::addItem(const QString &text, const QVariant &data)
{
    if (text.isEmpty()) {
        return;
    }
    QComboBox::addItem(text, data);
}

void BorvComboBox::addItem(const QIcon &icon, const QString &text, const QVariant &data)
{
    QComboBox::addItem(icon, text, data);
}

void BorvComboBox::addSeperator()
{
    QComboBox::addItem(DefaultEmptyText(), DefaultEmptyText());
    const int row = count() - 1;
    setItemData(row, QStringLiteral("separator"), Qt::AccessibleDescriptionRole);
    // A separator is a line, not a choice: it can be neither selected nor chosen (and saved).
    if (auto *items = qobject_cast<QStandardItemModel *>(model())) {
        if (QStandardItem *item = items->item(row)) {
            item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        }
    }
}

bool BorvComboBox::IsSeparator(int index) const
{
    return BorvComboBoxDelegate::IsSeparator(model()->index(index, modelColumn(), rootModelIndex()));
}

int BorvComboBox::SelectByData(const QVariant &data, int fallbackIndex)
{
    int index = fallbackIndex;
    for (int row = 0; row < count(); ++row) {
        if (!IsSeparator(row) && itemData(row, Qt::UserRole) == data) {
            index = row;
            break;
        }
    }
    setCurrentIndex(index);
    return index;
}

int BorvComboBox::SelectByText(const QString &text, int fallbackIndex)
{
    int index = fallbackIndex;
    for (int row = 0; row < count(); ++row) {
        if (!IsSeparator(row) && itemText(row) == text) {
            index = row;
            break;
        }
    }
    setCurrentIndex(index);
    return index;
}

void BorvComboBox::SetTextByData(const QString &text, const QVariant &data)
{
    const int index = findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        return;
    }
    setItemText(index, text);
    setItemData(index, PlainToolTip(text), Qt::ToolTipRole);
}

void BorvComboBox::ClearSelection()
{
    setCurrentIndex(-1);
}

bool BorvComboBox::SelectDefaultIfInvalid(int index)
{
    if (currentIndex() != -1 || count() == 0) {
        return false;
    }
    setCurrentIndex(index);
    return true;
}

QVariant BorvComboBox::GetCurrentData(QVariant defaultValue) const
{
    return currentIndex() < 0 ? defaultValue : currentData(Qt::UserRole);
}

QVariant BorvComboBox::GetDefaultData() const
{
    return m_defaultIndex == -1 ? QVariant() : itemData(m_defaultIndex, Qt::UserRole);
}

int BorvComboBox::GetDefaultIndex() const
{
    return m_defaultIndex;
}

void BorvComboBox::SetEmptyText(const QString &text)
{
    m_emptyText = text;
    if (currentIndex() == -1) {
        update();
    }
}

bool BorvComboBox::HasCustomEmptyText() const
{
    return m_emptyText != DefaultEmptyText();
}

QString BorvComboBox::GetEmptyText() const
{
    return m_emptyText;
}

void BorvComboBox::SetErrorText(const QString &text)
{
    m_errorText = text;
}

void BorvComboBox::ResetErrMsg()
{
    m_errorText = StrTable::LoadStr(StrTable::extlang_fieldblank);
}

void BorvComboBox::SetDisabledText(const QString &text)
{
    m_disabledText = text;
    update();
}

void BorvComboBox::SetDisabledTip(const QString &tip)
{
    m_disabledTip = tip;
}

void BorvComboBox::SetDisplayText(const QString &text)
{
    m_displayText = text;
    update();
}

QString BorvComboBox::FaceText() const
{
    QString text = m_displayText.isEmpty() ? currentText() : m_displayText;
    if (!isEnabled() && !m_disabledText.isEmpty()) {
        text = m_disabledText;
    } else if (currentIndex() == -1) {
        text = m_emptyText;
    }
    return text;
}

void BorvComboBox::SetInvalidIndex(int index, bool illegalWhileDisabled)
{
    m_invalidIndexes.insert(index, illegalWhileDisabled);
}

void BorvComboBox::SetInvalidData(QVariant data, bool illegalWhileDisabled)
{
    for (auto &entry : m_invalidValues) {
        if (entry.first == data) {
            entry.second = illegalWhileDisabled;
            return;
        }
    }
    m_invalidValues.append(qMakePair(data, illegalWhileDisabled));
}

bool BorvComboBox::IsMarkedIllegal(bool marked, bool whileDisabled) const
{
    return marked && (isEnabled() || whileDisabled);
}

void BorvComboBox::ValidateValue()
{
    const int index = currentIndex();
    const QString text = index == -1 ? m_emptyText : currentText();
    bool legal = !text.isEmpty() || !isEnabled();
    const auto invalidIndex = m_invalidIndexes.constFind(index);
    if (invalidIndex != m_invalidIndexes.constEnd() && IsMarkedIllegal(true, invalidIndex.value())) {
        legal = false;
    }
    if (index != -1) {
        const QVariant value = currentData(Qt::UserRole);
        for (const auto &entry : qAsConst(m_invalidValues)) {
            if (entry.first == value && IsMarkedIllegal(true, entry.second)) {
                legal = false;
            }
        }
    }
    SetStatus(legal);
}

void BorvComboBox::SetStatus(bool legal)
{
    setProperty("Legal", legal);
    UpdateToolTip();
}

bool BorvComboBox::IsLegal() const
{
    return m_legal;
}

void BorvComboBox::SetLegal(bool legal)
{
    if (legal) {
        BorvFieldReason::Clear(this);
    }
    if (legal == m_legal) {
        return;
    }
    m_legal = legal;
    RepolishIfPolished(this);
}

int BorvComboBox::GetStyle() const
{
    return m_style;
}

void BorvComboBox::SetStyle(int style)
{
    if (style == m_style) {
        return;
    }
    m_style = style;
    RepolishIfPolished(this);
}

bool BorvComboBox::CurrentHasIcon() const
{
    return currentIndex() >= 0 && !itemIcon(currentIndex()).isNull();
}

void BorvComboBox::UpdateStyle()
{
    SetStyle((CurrentHasIcon() ? 1 : 0) | (m_highlight ? 2 : 0));
}

void BorvComboBox::SetHighlight(bool highlight)
{
    m_highlight = highlight;
    UpdateStyle();
}

void BorvComboBox::SetTextAlignment(Qt::AlignmentFlag alignment)
{
    m_textAlignment = alignment;
    update();
}

void BorvComboBox::SetShowIconOnCombinedBtn(bool show)
{
    m_showIcon = show;
    update();
}

bool BorvComboBox::IsEditable() const
{
    return lineEdit() && !lineEdit()->isReadOnly();
}

void BorvComboBox::RetranslateItem(int index)
{
    bool ok = false;
    const QVariant secondaryId = itemData(index, COMBO_ROLE_SECONDARY_STR_ID);
    const int secondary = secondaryId.toInt(&ok);
    if (secondaryId.isValid() && ok) {
        setItemData(index, StrTable::LoadStr(secondary), COMBO_ROLE_SECONDARY_TEXT);
    }
    const QVariant textId = itemData(index, COMBO_ROLE_STR_ID);
    const int id = textId.toInt(&ok);
    if (textId.isValid() && ok) {
        setItemText(index, StrTable::LoadStr(id));
    }
    setItemData(index, PlainToolTip(itemText(index)), Qt::ToolTipRole);
}

void BorvComboBox::RetranslateUi()
{
    for (int index = 0; index < count(); ++index) {
        RetranslateItem(index);
    }
}

void BorvComboBox::setToolTip(const QString &tip)
{
    m_tipWidget->setToolTip(tip);
}

QString BorvComboBox::GetToolTip() const
{
    return m_tipWidget->toolTip();
}

QWidget *BorvComboBox::GetTipWidget() const
{
    return m_tipWidget;
}

void BorvComboBox::UpdateToolTip()
{
    if (!isEnabled() && !m_disabledText.isEmpty()) {
        setToolTip(m_disabledText);
    } else if (!isEnabled() && !m_disabledTip.isEmpty()) {
        setToolTip(m_disabledTip);
    } else if (m_legal && currentIndex() == -1) {
        setToolTip(m_emptyText);
    } else if (m_legal) {
        // Item texts are often names from the server: the tooltip shows them as written.
        setToolTip(PlainToolTip(currentText()));
    } else {
        setToolTip(m_errorText);
    }
}

void BorvComboBox::Reset()
{
    m_defaultIndex = count() == 0 ? -1 : 0;
    SetStatus(true);
    setCurrentIndex(m_defaultIndex);
}

void BorvComboBox::Revert()
{
    if (count() == 0) {
        Reset();
        return;
    }
    setCurrentIndex(m_defaultIndex);
}

bool BorvComboBox::IsDirty()
{
    return currentIndex() != m_defaultIndex;
}

bool BorvComboBox::IsDefault()
{
    return count() == 0 || currentIndex() == 0;
}

void BorvComboBox::CommitChange()
{
    m_defaultIndex = currentIndex();
}

QStringList BorvComboBox::GetConditionValue() const
{
    const int index = currentIndex();
    if (index < 0) {
        return {QString()};
    }
    const QVariant secondary = itemData(index, COMBO_ROLE_SECONDARY_TEXT);
    if (secondary.isValid() && secondary.canConvert<QString>()) {
        return {secondary.toString()};
    }
    return {currentText()};
}

bool BorvComboBox::IsUnderMouse(QPoint pos) const
{
    // A pop-up not made yet is not shown.
    const QAbstractItemView *list = m_popupPrepared ? view() : nullptr;
    if (list && list->isVisible() && QRect(list->mapToGlobal(QPoint(0, 0)), list->size()).contains(pos)) {
        return true;
    }
    return testAttribute(Qt::WA_UnderMouse);
}

void BorvComboBox::PreparePopup()
{
    if (m_popupPrepared) {
        return;
    }
    m_popupPrepared = true;
    view()->setTextElideMode(Qt::ElideRight);
    QWidget *popup = view()->parentWidget();
    // A window of its own, so the box's font does not reach it by itself.
    popup->setFont(font());
    // The pop-up stays a pop-up; only its hints change, and its window does not exist yet: the
    // flags are taken as they are when it is first shown. setWindowFlags would re-parent it and
    // give its list, viewport and scroll bars their styles anew.
    popup->overrideWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // The pop-up is a window of its own; its shadow is drawn on the main dialog behind it.
    if (MainDialogBase *mainDialog = MainDialogBase::GetInstance()) {
        m_popupShadow = new BorvWidgetShadow(mainDialog, popup);
        connect(this, &QObject::destroyed, m_popupShadow.data(), &QObject::deleteLater);
    }
    // The kit's item painter, unless the box was given one of its own.
    const char *painter = itemDelegate()->metaObject()->className();
    if (qstrcmp(painter, "QComboBoxDelegate") == 0 || qstrcmp(painter, "QComboMenuDelegate") == 0) {
        setItemDelegate(new BorvComboBoxDelegate(this));
    }
}

void BorvComboBox::showPopup()
{
    PreparePopup();
    if (m_popupShadow) {
        m_popupShadow->raise();
    }
    QComboBox::showPopup();
    setFocus(Qt::MouseFocusReason);
    QWidget *popup = view()->parentWidget();
    const int margin = GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::POPUP_MARGIN_TOP);
    const bool below = popup->geometry().top() >= mapToGlobal(QPoint(0, 0)).y();
    popup->move(popup->pos() + QPoint(0, below ? margin : -margin));
}

void BorvComboBox::hidePopup()
{
    QComboBox::hidePopup();
    setAttribute(Qt::WA_UnderMouse, false);
    clearFocus();
}

void BorvComboBox::SlotCurrentIndexChanged()
{
    ValidateValue();
}

void BorvComboBox::SlotRowsInserted(const QModelIndex &, int Start, int End)
{
    // Item texts are often names from the server: the tooltip shows them as written.
    for (int row = Start; row <= End; ++row) {
        setItemData(row, PlainToolTip(itemText(row)), Qt::ToolTipRole);
    }
}

void BorvComboBox::SlotResetLineEditCursor()
{
    if (lineEdit() && lineEdit()->isReadOnly()) {
        lineEdit()->home(false);
    }
}

void BorvComboBox::wheelEvent(QWheelEvent *event)
{
    // The wheel never changes the choice, and it does not scroll an enclosing area either.
    event->accept();
}

void BorvComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (!(m_popupPrepared && view()->isVisible()) && currentIndex() == -1) {
        ValidateValue();
    }
}

void BorvComboBox::enterEvent(QEvent *event)
{
    UpdateToolTip();
    QComboBox::enterEvent(event);
}

void BorvComboBox::paintEvent(QPaintEvent *event)
{
    if (IsEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    {
        // QComboBox's painting (frame, arrow, entry icon) without the entry's text, which the face
        // covers with its own: laying that text out and drawing it was most of the label's cost.
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        option.currentText.clear();
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
    PaintFace();
}

void BorvComboBox::PaintFace()
{
    const int iconWidth = (!CurrentHasIcon() || !m_showIcon) ? 0 : ComboInt(SKIN_BORV_COMBO_BOX::TEXT_ICON_WIDTH);
    const int bottom = height() - 3;
    const QRect background(QPoint(iconWidth + 1, 2),
                           QPoint(width() - ComboInt(SKIN_BORV_COMBO_BOX::INDICATOR_WIDTH) - 2, bottom));
    QRect textRect = FaceTextRect();
    textRect.setBottom(bottom);
    const QString text = ShownFaceText();

    QPainter painter(this);
    painter.fillRect(background, isEnabled() ? ComboColor(SKIN_BORV_COMBO_BOX::NORMAL_BACKGROUND_COLOR)
                                             : ComboColor(SKIN_BORV_COMBO_BOX::DISABLE_BACKGROUND_COLOR));
    if (!isEnabled()) {
        painter.setPen(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR));
    } else if (currentIndex() == -1) {
        painter.setPen(ComboColor(SKIN_BORV_COMBO_BOX::EMPTY_TEXT_COLOR));
    } else {
        painter.setPen(ComboColor(SKIN_BORV_COMBO_BOX::NORMAL_TEXT_COLOR));
    }
    painter.drawText(textRect, m_textAlignment | Qt::AlignVCenter, text);
}

QRect BorvComboBox::FaceTextRect() const
{
    const int iconWidth = (!CurrentHasIcon() || !m_showIcon) ? 0 : ComboInt(SKIN_BORV_COMBO_BOX::TEXT_ICON_WIDTH);
    const int left = iconWidth + ComboInt(SKIN_BORV_COMBO_BOX::TEXT_LEFT_PADDING);
    return QRect(left, 2, width() - left - ComboInt(SKIN_BORV_COMBO_BOX::TEXT_TOTAL_RIGHT_PADDING), 0);
}

QString BorvComboBox::ShownFaceText() const
{
    return ElidedTextCache::Elide(this, FaceText(), FaceTextRect().width());
}

int BorvComboBox::WidthForFaceText(const QString &text) const
{
    // The eliding measures the unrounded advance: a rounded-down whole pixel would cut the text.
    const int advance = qCeil(QFontMetricsF(fontMetrics()).horizontalAdvance(text));
    return ComboInt(SKIN_BORV_COMBO_BOX::TEXT_LEFT_PADDING) + advance +
           ComboInt(SKIN_BORV_COMBO_BOX::TEXT_TOTAL_RIGHT_PADDING);
}

void BorvComboBox::KeepFaceTextWhole(const QString &text, int leastWidth, bool fixed)
{
    m_wholeText = text;
    m_wholeLeast = leastWidth;
    m_wholeFixed = fixed;
    ApplyWholeFaceWidth();
}

void BorvComboBox::ApplyWholeFaceWidth()
{
    if (m_wholeText.isEmpty())
        return;
    const int width = qMax(m_wholeLeast, WidthForFaceText(m_wholeText));
    if (m_wholeFixed)
        setFixedWidth(width);
    else
        setMinimumWidth(width);
}

QSize BorvComboBox::sizeHint() const
{
    m_hintsAsked = true;
    return IsWidthFixed(this) ? FixedWidthHint(this, HintHasIcon()) : QComboBox::sizeHint();
}

QSize BorvComboBox::minimumSizeHint() const
{
    m_hintsAsked = true;
    return IsWidthFixed(this) ? FixedWidthHint(this, HintHasIcon()) : QComboBox::minimumSizeHint();
}

bool BorvComboBox::HintHasIcon() const
{
    return sizeAdjustPolicy() == QComboBox::AdjustToMinimumContentsLengthWithIcon || AnyItemHasIcon();
}

bool BorvComboBox::AnyItemHasIcon() const
{
    for (int i = 0; i < count(); ++i) {
        if (!itemIcon(i).isNull()) {
            return true;
        }
    }
    return false;
}

bool BorvComboBox::HasPopupOrHints() const
{
    // An editable box's line edit is placed by the box's resizes: a box never shown has them
    // ahead of it (its first show sends one), one shown before needs the answer's placing.
    if (m_popupPrepared || m_hintsAsked || (lineEdit() && m_shownOnce)) {
        return true;
    }
    // The pop-up is a direct child, made by whoever first asked for the view.
    for (const QObject *child : children()) {
        if (qstrcmp(child->metaObject()->className(), "QComboBoxPrivateContainer") == 0) {
            return true;
        }
    }
    return false;
}

void BorvComboBox::showEvent(QShowEvent *event)
{
    m_shownOnce = true;
    QComboBox::showEvent(event);
}

void BorvComboBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        ValidateValue();
        setCursor(GetCursor(isEnabled() ? CURSOR_POINTING_HAND : CURSOR_ARROW));
    }
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        ApplyWholeFaceWidth();
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && !HasPopupOrHints()) {
        // QComboBox answers both by making its pop-up (a list view in a window of its own) to
        // give it the font and the style's item painter; most boxes of a form are never opened.
        // With no pop-up and no size hint asked yet (and a line edit, if any, still to be placed
        // by the first show), nothing else of its answer has work to do; PreparePopup gives the
        // pop-up the font and the painter.
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}
