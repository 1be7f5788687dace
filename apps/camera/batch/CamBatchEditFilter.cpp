/*
 * Lets the user edit filter conditions in a pop-up while keeping the last applied ones apart from
 * the controls. The applied set lives in the state saver: OK writes the controls into it and emits
 * the change, and hiding without OK loads it back. Vendors and their models are collected into a
 * map during construction, and the model list is rebuilt from that map whenever the vendor
 * changes. Code that fills controls blocks their signals, so it must itself call whatever those
 * signals would have triggered.
 */
#include "apps/camera/batch/CamBatchEditFilter.h"

#include <QHBoxLayout>
#include <QMetaObject>
#include <QVBoxLayout>

#include "player/camera/CamCapUtils.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "store/BorvDevInfo.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/VendorOrder.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/shadow/BorvWidgetShadow.h"
#include "widget/window/MainDialogBase.h"

namespace CamBatchEditFilterFile {

// Keys shared by SaveState, SetFilterParams and RevertFilters. A key that differed between them
// would read back as an invalid value and silently reset its control.
const QString kModelChecked = QStringLiteral("filterModelChecked");
const QString kVendor = QStringLiteral("filterVendor");
const QString kModel = QStringLiteral("filterModel");
const QString kKeywordChecked = QStringLiteral("filterKeywordChecked");
const QString kKeyword = QStringLiteral("filterKeyword");

}  // namespace CamBatchEditFilterFile

CamBatchEditFilter::CamBatchEditFilter(QWidget *parent, const int &camId) : BorvFloatMenu(parent), m_camId(camId)
{
    setObjectName(QStringLiteral("CamBatchEditFilter"));
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::CAM_BATCH_EDIT_FILTER_MIN_SIZE));
    setStyleSheet(QStringLiteral("CamBatchEditFilter{border: 1px solid %1; background: %2;}")
                      .arg(GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_BORDER),
                           GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR)));
    InitUi();
    InitShadow();
    hide();
    // The lists must be filled before the first save, so that the saved vendor is the one the
    // combo box shows. That save gives the first Cancel something to go back to.
    RefreshVendorModel();
    SaveCurrentState();
}

void CamBatchEditFilter::InitUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 20);
    layout->setSpacing(8);
    layout->addWidget(InitModelFilter());
    layout->addWidget(InitKeywordFilter());
    layout->addSpacing(4);
    InitButtons(layout);
}

QWidget *CamBatchEditFilter::InitModelFilter()
{
    auto *part = new QWidget(this);
    auto *layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_modelCheck = new BorvCheckBox(part);
    m_modelCheck->setText(StrTable::LoadStr(StrTable::camera_camera_attr_model_name));
    m_modelContainer = new QWidget(part);
    auto *sub = new QVBoxLayout(m_modelContainer);
    sub->setContentsMargins(0, 0, 0, 0);
    sub->setSpacing(4);
    m_vendorCombo = new BorvComboBox(m_modelContainer);
    m_modelCombo = new BorvComboBox(m_modelContainer);
    sub->addWidget(m_vendorCombo);
    sub->addWidget(m_modelCombo);
    // Matches the unchecked box at the start; toggled fires only on a change, so the connection
    // below would not set this by itself.
    m_modelContainer->setEnabled(false);
    layout->addWidget(m_modelCheck);
    layout->addWidget(m_modelContainer);
    connect(m_modelCheck, &QAbstractButton::toggled, m_modelContainer, &QWidget::setEnabled);
    // Fires for index changes made in code too, which is why the filling and reverting code blocks
    // the vendor box.
    connect(m_vendorCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CamBatchEditFilter::SlotLoadModel);
    return part;
}

QWidget *CamBatchEditFilter::InitKeywordFilter()
{
    auto *part = new QWidget(this);
    auto *layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_keywordCheck = new BorvCheckBox(part);
    m_keywordCheck->setText(StrTable::LoadStr(StrTable::vtry_common_keyword));
    m_keywordContainer = new QWidget(part);
    auto *sub = new QVBoxLayout(m_keywordContainer);
    sub->setContentsMargins(0, 0, 0, 0);
    sub->setSpacing(4);
    m_keywordEdit = new BorvLineEdit(m_keywordContainer, VTYPE_NONE, true, -1);
    sub->addWidget(m_keywordEdit);
    m_keywordContainer->setEnabled(false);
    layout->addWidget(m_keywordCheck);
    layout->addWidget(m_keywordContainer);
    connect(m_keywordCheck, &QAbstractButton::toggled, m_keywordContainer, &QWidget::setEnabled);
    return part;
}

void CamBatchEditFilter::InitButtons(QVBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    // Items are laid out from the right: Cancel, added first, is rightmost, OK stands to its left,
    // and the stretch takes the space on the left.
    row->setDirection(QBoxLayout::RightToLeft);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_okButton = new BorvBlueButton(this);
    m_okButton->setText(StrTable::LoadStr(StrTable::vtry_common_common_ok));
    m_cancelButton = new BorvButton(this);
    m_cancelButton->setText(StrTable::LoadStr(StrTable::vtry_common_common_cancel));
    row->addWidget(m_cancelButton);
    row->addWidget(m_okButton);
    row->addStretch(1);
    layout->addLayout(row);
    // Qt calls slots in the order of connection. Applying must come before hiding: hideEvent
    // checks m_applied and would otherwise put the old conditions back before they were read.
    connect(m_okButton, &QAbstractButton::clicked, this, &CamBatchEditFilter::SlotUpdateFilterParams);
    connect(m_okButton, &QAbstractButton::clicked, this, &BorvFloatMenu::SlotHide);
    connect(m_cancelButton, &QAbstractButton::clicked, this, &BorvFloatMenu::SlotHide);
}

void CamBatchEditFilter::InitShadow()
{
    m_shadow = new BorvWidgetShadow(this);
}

// Appends one entry per camera, so two cameras of the same model leave that model twice in the
// vendor's list. SlotLoadModel filters the repeats out.
void CamBatchEditFilter::RefreshVendorModel()
{
    const BorvSrcInfo &all = GlobalStore::GetSrcList()->GetAllServerSrc();
    for (const BorvDevInfo &camera : all.cameras) {
        if (camera.deviceType == 16 || camera.deviceType == 32 || camera.id == m_camId) {
            continue;
        }
        m_vendorModels[camera.vendor].append(camera.model);
    }
    LoadVendorModel();
}

// The first item added to an empty combo box becomes current and would emit currentIndexChanged
// halfway through the filling. Signals are therefore held back, and SlotLoadModel is called once
// at the end.
void CamBatchEditFilter::LoadVendorModel()
{
    const bool blocked = m_vendorCombo->blockSignals(true);
    QList<QString> vendors = m_vendorModels.keys();
    SortVendorList(vendors);
    m_vendorCombo->clear();
    for (const QString &vendor : vendors) {
        if (m_vendorCombo->findData(vendor, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
            continue;
        }
        m_vendorCombo->addItem(CamCapUtils::MapVendorDisplayName(vendor), vendor);
    }
    m_vendorCombo->blockSignals(blocked);
    SlotLoadModel();
}

// Rebuilds the model list for the current vendor. The old model selection is lost, so a caller
// that wants a certain model must select it afterwards, as RevertFilters does.
void CamBatchEditFilter::SlotLoadModel()
{
    const bool blocked = m_modelCombo->blockSignals(true);
    const QString vendor = m_vendorCombo->currentData().toString();
    QList<QString> models = m_vendorModels.value(vendor);
    SortModelList(vendor, models);
    m_modelCombo->clear();
    // The first entry carries empty data, so a model left unchosen reaches GetFilterParams as an
    // empty string.
    m_modelCombo->addItem(StrTable::LoadStr(StrTable::vtry_common_common_select), QString());
    if (!IsUserDefinedCamera(vendor)) {
        for (const QString &model : models) {
            // Exact, case-sensitive match on the stored model, not on the displayed name. A list
            // of A, A, B gives the placeholder, A and B.
            if (m_modelCombo->findData(model, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
                continue;
            }
            m_modelCombo->addItem(CamCapUtils::MapModelDisplayName(vendor, model), model);
        }
    }
    // A count of 1 means the placeholder alone, as for a user-defined camera, and leaves nothing
    // to choose.
    m_modelCombo->setEnabled(m_modelCombo->count() > 1);
    m_modelCombo->blockSignals(blocked);
}

// Reads the controls as they are now, applied or not. Vendor, model and keyword are filled in even
// when their box is unchecked, so receivers must look at the two use flags first.
CamBatchFilterParams CamBatchEditFilter::GetFilterParams() const
{
    CamBatchFilterParams params;
    params.useModelFilter = m_modelCheck->isChecked();
    params.vendor = m_vendorCombo->currentData().toString();
    params.model = m_modelCombo->currentData().toString();
    params.useNameFilter = m_keywordCheck->isChecked();
    params.keyword = m_keywordEdit->text();
    return params;
}

void CamBatchEditFilter::SaveState(QHash<QString, QVariant> &state)
{
    using namespace CamBatchEditFilterFile;
    // Set only while SetFilterParams saves. The given values then replace the controls as the
    // source, and the controls are not read at all.
    if (m_stateOverride) {
        for (auto it = m_stateOverride->cbegin(); it != m_stateOverride->cend(); ++it) {
            state[it.key()] = it.value();
        }
        return;
    }
    state[kModelChecked] = m_modelCheck->isChecked();
    state[kVendor] = m_vendorCombo->currentData().toString();
    state[kModel] = m_modelCombo->currentData().toString();
    state[kKeywordChecked] = m_keywordCheck->isChecked();
    state[kKeyword] = m_keywordEdit->text();
}

// Saves before emitting, so a receiver that leads to a revert gets the new conditions back, not
// the previous ones.
void CamBatchEditFilter::SlotUpdateFilterParams()
{
    m_applied = true;
    SaveCurrentState();
    emit SigFilterParamChanged(GetFilterParams());
}

// Loads the applied state into the controls without announcing it. The earlier blocking state of
// each control is kept and restored, so a caller that had already blocked one finds it still
// blocked.
void CamBatchEditFilter::RevertFilters()
{
    using namespace CamBatchEditFilterFile;
    const bool b1 = m_modelCheck->blockSignals(true);
    const bool b2 = m_vendorCombo->blockSignals(true);
    const bool b3 = m_modelCombo->blockSignals(true);
    const bool b4 = m_keywordCheck->blockSignals(true);
    const bool b5 = m_keywordEdit->blockSignals(true);
    const QHash<QString, QVariant> state = GetCurrentState();
    m_modelCheck->setChecked(state.value(kModelChecked).toBool());
    m_vendorCombo->SelectByData(state.value(kVendor).toString(), -1);
    // Called by hand because the vendor box is blocked. It must run between the two selections:
    // the model list has to belong to the restored vendor before a model can be found in it.
    SlotLoadModel();
    m_modelCombo->blockSignals(true);
    m_modelCombo->SelectByData(state.value(kModel).toString(), -1);
    m_keywordCheck->setChecked(state.value(kKeywordChecked).toBool());
    m_keywordEdit->setText(state.value(kKeyword).toString());
    // The containers follow their check boxes once signals flow again.
    QMetaObject::invokeMethod(m_modelCheck, "toggled", Qt::QueuedConnection, Q_ARG(bool, m_modelCheck->isChecked()));
    QMetaObject::invokeMethod(m_keywordCheck, "toggled", Qt::QueuedConnection,
                              Q_ARG(bool, m_keywordCheck->isChecked()));
    // The queued emissions are delivered later from the event loop, after this unblocking; a
    // direct emission here would be swallowed.
    m_modelCheck->blockSignals(b1);
    m_vendorCombo->blockSignals(b2);
    m_modelCombo->blockSignals(b3);
    m_keywordCheck->blockSignals(b4);
    m_keywordEdit->blockSignals(b5);
}

void CamBatchEditFilter::SetFilterParams(const CamBatchFilterParams &params)
{
    using namespace CamBatchEditFilterFile;
    // The applied state is taken from the parameters, not from the controls.
    QHash<QString, QVariant> state;
    state[kModelChecked] = params.useModelFilter;
    state[kVendor] = params.vendor;
    state[kModel] = params.model;
    state[kKeywordChecked] = params.useNameFilter;
    state[kKeyword] = params.keyword;
    // Points to a local variable, so it has to be cleared again before this method returns.
    m_stateOverride = &state;
    SaveCurrentState();
    m_stateOverride = nullptr;
    RevertFilters();
}

void CamBatchEditFilter::showEvent(QShowEvent *event)
{
    BorvFloatMenu::showEvent(event);
    // Forgets an OK from the previous opening; otherwise a Cancel this time would keep the
    // unapplied edits.
    m_applied = false;
}

void CamBatchEditFilter::hideEvent(QHideEvent *event)
{
    BorvFloatMenu::hideEvent(event);
    if (!m_applied) {
        RevertFilters();
    }
}

// For a button 80 wide and 30 high at (300, 50) in the parent, the corner is (380, 80). A menu 240
// wide then moves to (140, 84).
void CamBatchEditFilter::AdjustPos()
{
    QWidget *button = GetDependentButton();
    QWidget *parent = parentWidget();
    if (!button || !parent) {
        BorvFloatMenu::AdjustPos();
        return;
    }
    // Right edge on the button's right edge, 4 pixels below it, through the main dialog's
    // coordinates as every floating widget of the desktop is placed.
    const QPoint corner = button->mapToGlobal(QPoint(button->width(), button->height()));
    MainDialogBase *main = MainDialogBase::GetInstance();
    const QPoint inMain = main ? main->mapFromGlobal(corner) : corner;
    const QPoint global = main ? main->mapToGlobal(inMain) : inMain;
    const QPoint local = parent->mapFromGlobal(global);
    move(local.x() - width(), local.y() + 4);
}

// Also accepts points that one of the combo boxes claims, even if they lie outside the menu's own
// area. findChildren searches recursively, which it must, since the boxes sit inside nested
// containers.
bool CamBatchEditFilter::IsUnderMouse(const QPoint &point)
{
    if (BorvFloatMenu::IsUnderMouse(point)) {
        return true;
    }
    for (const BorvComboBox *combo : findChildren<BorvComboBox *>()) {
        if (combo->IsUnderMouse(point)) {
            return true;
        }
    }
    return false;
}
