/*
 * Builds a paging row whose look follows from two numbers, the current page and the total. The
 * arrows do not turn the page themselves: a click only emits the wanted page number, and the row
 * changes once its owner answers with SetCurPage. Both setters end in the same refresh, so the
 * counter, the arrows and OK agree whichever was called last.
 */
#include "apps/videoanalytics/TutorialWizard/TutorialNavigator.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvFlatButton.h"

namespace TutorialNavigatorFile {

// The arguments are the skin keys of one arrow's four pictures. Hover is limited to the
// not-pressed state, so it does not compete with the pressed picture while the button is held
// down. All paths go into one arg() call, which fills the markers in a single pass.
QString ArrowStyle(int normal, int hover, int pressed, int disabled)
{
    const Skin *skin = GetSkinInstance();
    return QStringLiteral(
               "QPushButton{background-image: url(%1); background-position: center; background-repeat: "
               "no-repeat; border: none}QPushButton:hover:!pressed{background-image: url(%2);}"
               "QPushButton:pressed{background-image: url(%3);}QPushButton:disabled{background-image: "
               "url(%4);}")
        .arg(skin->GetPath(SKIN_MODULE::TUTORIAL_WIZARD, normal),
             skin->GetPath(SKIN_MODULE::TUTORIAL_WIZARD, hover),
             skin->GetPath(SKIN_MODULE::TUTORIAL_WIZARD, pressed),
             skin->GetPath(SKIN_MODULE::TUTORIAL_WIZARD, disabled));
}

}  // namespace TutorialNavigatorFile

TutorialNavigator::TutorialNavigator(QWidget *parent) : QWidget(parent)
{
    using namespace TutorialNavigatorFile;
    const Skin *skin = GetSkinInstance();
    m_prev = new BorvFlatButton(this);
    m_page = new QLabel(this);
    m_next = new BorvFlatButton(this);
    m_ok = new BorvBlueButton(this);
    m_ok->setText(StrTable::LoadStr(StrTable::vtry_common_common_ok));
    m_prev->setStyleSheet(
        ArrowStyle(SKIN_TUTORIAL_WIZARD::L_PAGING_NORMAL, SKIN_TUTORIAL_WIZARD::L_PAGING_HOVER,
                   SKIN_TUTORIAL_WIZARD::L_PAGING_PRESSED, SKIN_TUTORIAL_WIZARD::L_PAGING_DISABLED));
    m_next->setStyleSheet(
        ArrowStyle(SKIN_TUTORIAL_WIZARD::R_PAGING_NORMAL, SKIN_TUTORIAL_WIZARD::R_PAGING_HOVER,
                   SKIN_TUTORIAL_WIZARD::R_PAGING_PRESSED, SKIN_TUTORIAL_WIZARD::R_PAGING_DISABLED));
    m_page->setStyleSheet(
        QStringLiteral("font-size: 14px; color: #505A64; text-align: center; line-height: 20px;"));
    m_page->setAlignment(Qt::AlignCenter);
    const QSize buttonSize =
        skin->GetSize(SKIN_MODULE::TUTORIAL_WIZARD, SKIN_TUTORIAL_WIZARD::NAVIGATOR_LABEL_SIZE);
    m_prev->setFixedSize(buttonSize);
    m_next->setFixedSize(buttonSize);
    m_page->setMinimumWidth(buttonSize.width());
    auto *row = new QHBoxLayout(this);
    const int margin = skin->GetInt(SKIN_MODULE::TUTORIAL_WIZARD, SKIN_TUTORIAL_WIZARD::NAVIGATOR_MARGIN);
    row->setContentsMargins(margin, margin, margin, margin);
    row->setSpacing(skin->GetInt(SKIN_MODULE::TUTORIAL_WIZARD, SKIN_TUTORIAL_WIZARD::NAVIGATOR_BTN));
    row->addWidget(m_prev);
    row->addWidget(m_page, 1, Qt::AlignCenter);
    row->addWidget(m_next);
    // On the last page OK alone takes the counter's and next's place, at the right end.
    row->addWidget(m_ok, 0, Qt::AlignRight | Qt::AlignVCenter);
    // The page is read at the moment of the click: on page 2 of 4, previous emits 1 and next emits
    // 3.
    connect(m_prev, &QAbstractButton::clicked, this, [this] { emit SigPrev(m_current - 1); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { emit SigNext(m_current + 1); });
    connect(m_ok, &QAbstractButton::clicked, this, &TutorialNavigator::SigOk);
    // The total is still 0 here, so page 1 does not count as the last one: OK stays hidden until
    // SetTotalCount brings a real number.
    SetCurPage(1);
}

TutorialNavigator::~TutorialNavigator() = default;

// Whether the current page is the last one depends on the total, so the page is applied again: on
// page 1 a total of 1 shows OK, and a total of 2 brings back the counter and next.
void TutorialNavigator::SetTotalCount(int count)
{
    m_total = count;
    SetCurPage(m_current);
}

// Emits no signal, so an owner can answer SigPrev and SigNext with it without starting a loop. The
// page is taken as given; the caller keeps it between 1 and the total.
void TutorialNavigator::SetCurPage(int page)
{
    m_current = page;
    const bool last = page == m_total;
    m_prev->setEnabled(page != 1);
    m_page->setVisible(!last);
    m_next->setVisible(!last);
    m_ok->setVisible(last);
    m_page->setText(QStringLiteral("%1/%2").arg(page).arg(m_total));
}

// A QWidget subclass does not draw its style sheet background by itself; drawing PE_Widget through
// the style makes it appear.
void TutorialNavigator::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
