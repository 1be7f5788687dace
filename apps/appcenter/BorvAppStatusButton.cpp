/*
 * Shows one add-on's operations on a two-page stack: a plain button for a single operation, a
 * split menu button for several. The constructor creates the drop-down entries once and wires them
 * to SigClicked; SetCurStatus then reads the shared status map, picks the page and decides which
 * entries show. Both buttons send whatever m_defaultOp holds at the click, so nothing is
 * reconnected when the add-on changes.
 */
#include "apps/appcenter/BorvAppStatusButton.h"

#include <QPushButton>

#include "widget/button/BorvButton.h"
#include "widget/menu/BorvMenuButton.h"

namespace BorvAppStatusButtonFile {
constexpr int kPlainMinWidth = 142;
constexpr int kSplitDropDown = 3;
}  // namespace BorvAppStatusButtonFile

BorvAppStatusButton::BorvAppStatusButton(QWidget *parent, QMap<APPLICATION, AppCntrItemStatus> &statusMap)
    : QStackedWidget(parent)
    , m_statusMap(statusMap)
{
    using namespace BorvAppStatusButtonFile;
    m_menu = new BorvMenuButton(this);
    m_menu->SetDropDownType(kSplitDropDown);
    m_plain = new BorvButton(this);
    m_plain->setMinimumWidth(kPlainMinWidth);
    // The first widget added becomes the stack's current one, so the RetranslateUi call that ends
    // the constructor labels the menu button.
    addWidget(m_menu);
    addWidget(m_plain);

    QList<QPushButton *> rows;
    for (APPLICATION_OPERATION op :
         {APPLICATION_OPERATION_RUN, APPLICATION_OPERATION_OPEN, APPLICATION_OPERATION_RESTORE,
          APPLICATION_OPERATION_STOP, APPLICATION_OPERATION_DOWNLOAD, APPLICATION_OPERATION_AUTO_UPDATE_ON}) {
        auto *entry = new QPushButton(this);
        entry->hide();
        m_entries.insert(op, entry);
        rows << entry;
        if (op == APPLICATION_OPERATION_AUTO_UPDATE_ON) {
            entry->setObjectName(QStringLiteral("Checkable"));
            entry->setCheckable(true);
            // clicked is emitted for a press but not by setChecked, so SetCurStatus can set the
            // check mark without sending an operation.
            connect(entry, &QPushButton::clicked, this, [this](bool checked) {
                emit SigClicked(checked ? APPLICATION_OPERATION_AUTO_UPDATE_ON : APPLICATION_OPERATION_AUTO_UPDATE_OFF);
            });
        } else {
            connect(entry, &QPushButton::clicked, this, [this, op]() { emit SigClicked(op); });
        }
    }
    m_menu->UpdateBtnList(rows);
    connect(m_plain, &QPushButton::clicked, this, [this]() { emit SigClicked(m_defaultOp); });
    connect(m_menu, &BorvMenuButton::SigLeftRectClicked, this, [this]() { emit SigClicked(m_defaultOp); });
    RetranslateUi();
}

BorvAppStatusButton::~BorvAppStatusButton() = default;

void BorvAppStatusButton::RetranslateUi()
{
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        it.value()->setText(GetOpString(it.key()));
    }
    if (currentWidget() == m_plain) {
        m_plain->setText(GetOpString(m_defaultOp));
    } else {
        m_menu->setText(GetOpString(m_defaultOp));
    }
}

QPushButton *BorvAppStatusButton::GetEntry(APPLICATION_OPERATION op) const
{
    // On and off share one checkable entry, kept under the ON key.
    if (op == APPLICATION_OPERATION_AUTO_UPDATE_OFF) {
        op = APPLICATION_OPERATION_AUTO_UPDATE_ON;
    }
    return m_entries.value(op, nullptr);
}

void BorvAppStatusButton::SetCurStatus(APPLICATION app)
{
    const AppCntrItemStatus &record = m_statusMap[app];
    // A copy: Update is taken out below, and the record in the map has to keep it.
    QList<APPLICATION_OPERATION> ops = record.m_ops;
    if (ops.isEmpty()) {
        return;
    }
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        it.value()->setVisible(ops.contains(it.key()));
    }
    // The loop compares keys only, so a list holding OFF rather than ON has just hidden the
    // switch.
    if (ops.contains(APPLICATION_OPERATION_AUTO_UPDATE_OFF)) {
        m_entries.value(APPLICATION_OPERATION_AUTO_UPDATE_ON)->setVisible(true);
    }
    ops.removeAll(APPLICATION_OPERATION_UPDATE);
    if (ops.isEmpty()) {
        // Update is the page's own button: nothing is left for this one, which goes.
        hide();
        return;
    }
    show();
    const APPLICATION_OPERATION first = ops.first();
    if (ops.size() == 1) {
        setCurrentWidget(m_plain);
        m_plain->setText(GetOpString(first));
    } else {
        setCurrentWidget(m_menu);
        m_menu->setText(GetOpString(first));
        // The left part already offers the first operation, so its entry leaves the drop-down:
        // Stop, Open, Update gives Stop on the button and Open in the list. GetEntry is null for
        // an operation without an entry.
        if (QPushButton *entry = GetEntry(first)) {
            entry->setVisible(false);
        }
    }
    m_defaultOp = first;
    if (ops.contains(APPLICATION_OPERATION_AUTO_UPDATE_ON) || ops.contains(APPLICATION_OPERATION_AUTO_UPDATE_OFF)) {
        m_entries.value(APPLICATION_OPERATION_AUTO_UPDATE_ON)->setChecked(record.m_autoUpdate);
    }
}
