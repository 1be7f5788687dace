#include "widget/selector/ExcludePopupViewComboBox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

ExcludePopupViewComboBox::ExcludePopupViewComboBox(QWidget *parent) : QComboBox(parent)
{
    m_tipWidget = new QWidget(this);
    m_tipWidget->setObjectName(QStringLiteral("TipWidget"));
    m_tipWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tipWidget);
}

void ExcludePopupViewComboBox::showPopup()
{
    emit SigHandleShowPopup();
}

void ExcludePopupViewComboBox::hidePopup()
{
    emit SigHandleHidePopup();
}

void ExcludePopupViewComboBox::setToolTip(const QString &tip)
{
    m_tipWidget->setToolTip(tip);
}

QSize ExcludePopupViewComboBox::sizeHint() const
{
    m_hintsAsked = true;
    return QComboBox::sizeHint();
}

QSize ExcludePopupViewComboBox::minimumSizeHint() const
{
    m_hintsAsked = true;
    return QComboBox::minimumSizeHint();
}

bool ExcludePopupViewComboBox::HasPopupOrHints() const
{
    return m_hintsAsked || HasPopup();
}

void ExcludePopupViewComboBox::PlaceLineEdit()
{
    // Where QComboBox puts its line edit: the style's edit field, less the current row's icon.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (!itemIcon(currentIndex()).isNull()) {
        const QRect whole(field);
        field.setWidth(field.width() - iconSize().width() - 4);
        field = QStyle::alignedRect(layoutDirection(), Qt::AlignRight, field.size(), whole);
    }
    lineEdit()->setGeometry(field);
}

bool ExcludePopupViewComboBox::HasPopup() const
{
    // The pop-up is a direct child, made by whoever first asked for the view.
    for (const QObject *child : children()) {
        if (qstrcmp(child->metaObject()->className(), "QComboBoxPrivateContainer") == 0) {
            return true;
        }
    }
    return false;
}

void ExcludePopupViewComboBox::changeEvent(QEvent *event)
{
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && !HasPopupOrHints()) {
        // QComboBox answers both by making its pop-up to give it the font and the style's item
        // painter; this box shows its owner's list instead. With no pop-up and no size hint
        // asked yet, nothing else of its answer has work to do but placing the line edit.
        QWidget::changeEvent(event);
        // Of the rest, only the line edit's place can change.
        if (lineEdit()) {
            PlaceLineEdit();
        }
        return;
    }
    QComboBox::changeEvent(event);
}
