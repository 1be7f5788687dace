/*
 * Lays out a mini widget's title row and turns its buttons' Qt signals into signals of the header.
 * InitBtn registers each button it makes in a QSignalMapper under its id, and that mapper is both
 * the relay for toggles and the table GetBtn searches. The close button is registered but not
 * checkable, so it reports through SigBtnClosed alone. Title and icon only get object names here;
 * their look comes from SheetRules, which the holder must put into its own sheet.
 */
#include "desktop/miniwidget/MiniWidgetHeader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalMapper>

#include "core/DpiUtils.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/button/BorvFlatButton.h"

namespace MiniWidgetHeaderLocal {
QString IconPath(const QString &iconPath)
{
    return iconPath.isEmpty() ? QStringLiteral(":/Desktop/images/%x/info_icon.png") : iconPath;
}
}  // namespace MiniWidgetHeaderLocal

// The selectors must equal the object names set in the constructor, including the spelling
// "MiniWidetTitle", or the rules match nothing. The arg call binds to the last literal only, so
// the font size text is not searched for place markers.
QString MiniWidgetHeader::SheetRules(const QString &iconPath)
{
    return QStringLiteral("QLabel#MiniWidetTitle{color: #505A64; font-weight: bold; font-size: ") +
           GetSkinInstance()->GetString(SKIN_MODULE::DESKTOP_MINI_WIDGET,
                                        SKIN_DESKTOP_MINI_WIDGET::HEADER_LABEL_FONT_SIZE) +
           QStringLiteral("px;}QPushButton#MiniWidgetIcon{border-image:url(%1);}")
               .arg(DpiUtils::GetImageDprReplacedPath(MiniWidgetHeaderLocal::IconPath(iconPath), 0));
}

MiniWidgetHeader::MiniWidgetHeader(QWidget *parent) : QWidget(parent), m_mapper(new QSignalMapper(this))
{
    setFixedHeight(32);
    // The title's and the icon's looks are rules of the mini widget's sheet (SheetRules).
    m_iconBtn = new QPushButton(this);
    m_iconBtn->setObjectName(QStringLiteral("MiniWidgetIcon"));
    m_iconBtn->setFixedSize(32, 32);
    m_iconBtn->setCursor(GetCursor(CURSOR_POINTING_HAND));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("MiniWidetTitle"));
    m_closeBtn = InitBtn(MINI_WIDGET_BTN_CLOSE, QStringLiteral("close"), false);

    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    m_layout->addWidget(m_iconBtn);
    m_layout->addWidget(m_title);
    // The stretch pushes what follows to the right edge. The close button must stay the last item,
    // because AddBtns counts back from the end.
    m_layout->addStretch();
    m_layout->addWidget(m_closeBtn, 0, Qt::AlignRight);

    connect(m_closeBtn, &QPushButton::pressed, this, &MiniWidgetHeader::SigBtnClosed);
    connect(m_iconBtn, &QPushButton::clicked, this, &MiniWidgetHeader::SigCreateMainApp);
    connect(m_mapper, QOverload<int>::of(&QSignalMapper::mapped), this, &MiniWidgetHeader::SigBtnTogged);
}

void MiniWidgetHeader::SetTitle(const QString &title)
{
    m_title->setText(title);
}

QString MiniWidgetHeader::GetTitle() const
{
    return m_title->text();
}

void MiniWidgetHeader::SetIconCursor(const QCursor &cursor)
{
    m_iconBtn->setCursor(cursor);
}

// The button is a child of the header, but the caller has to place it in the layout. Use an id
// once per header, since GetBtn returns a single button for it.
BorvFlatButton *MiniWidgetHeader::InitBtn(int id, const QString &name, bool checkable)
{
    auto *button = new BorvFlatButton(this);
    button->setCheckable(checkable);
    // Its images (two sets for the maximise button, checked and not) come from the application
    // style sheet, which selects it by this name; a sheet of its own would be parsed and matched
    // for each button of each mini widget.
    button->setObjectName(QStringLiteral("MiniHeader_") + name);
    const int size = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_SIZE);
    button->setFixedSize(size, size);
    button->setCursor(GetCursor(CURSOR_POINTING_HAND));
    m_mapper->setMapping(button, id);
    // Connected to toggled rather than clicked, so a change made in code is reported as well.
    if (checkable) {
        connect(button, &QPushButton::toggled, m_mapper, QOverload<>::of(&QSignalMapper::map));
    }
    return button;
}

// With icon, title, stretch and close the count is 4, so minimise goes in at 3. The count is then
// 5 and maximise goes in at 4, giving minimise, maximise, close.
void MiniWidgetHeader::AddBtns(int flags)
{
    if (flags & MINI_WIDGET_BTN_MINIMIZE) {
        BorvFlatButton *button = InitBtn(MINI_WIDGET_BTN_MINIMIZE, QStringLiteral("minimize"), true);
        m_layout->insertWidget(m_layout->count() - 1, button, 0, Qt::AlignRight);
    }
    if (flags & MINI_WIDGET_BTN_MAXIMIZE) {
        BorvFlatButton *button = InitBtn(MINI_WIDGET_BTN_MAXIMIZE, QStringLiteral("maximize"), true);
        // Checked before any receiver of the toggle is connected by the widget.
        button->setChecked(true);
        m_layout->insertWidget(m_layout->count() - 1, button, 0, Qt::AlignRight);
    }
}

QPushButton *MiniWidgetHeader::GetBtn(int id) const
{
    return qobject_cast<QPushButton *>(m_mapper->mapping(id));
}

bool MiniWidgetHeader::IsBtnChecked(int id) const
{
    QPushButton *button = GetBtn(id);
    return button && button->isChecked();
}

// Qt emits toggled only on a real change, so setting the present state sends no signal. An unknown
// id or a button that is not checkable is left alone.
void MiniWidgetHeader::SetBtnChecked(int id, bool checked)
{
    if (QPushButton *button = GetBtn(id)) {
        button->setChecked(checked);
    }
}
