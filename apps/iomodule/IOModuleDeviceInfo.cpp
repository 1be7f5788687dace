/*
 * Lays out the device form and keeps its fields in step with the capability cache. Picking a
 * vendor refills the models and ends in SlotModelChanged, which asks the cache for the record; the
 * answer comes back through SigCapRefreshed to SlotHandleCapQueryDone. That signal carries only
 * success or failure, so m_loading, m_vendorOrModelChanged and m_keepPort tell the page what an
 * answer means to it. SetDataByRecord and SlotFillSearchResult fill the vendor and model boxes
 * with their signals blocked and then send one query of their own.
 */
#include "apps/iomodule/IOModuleDeviceInfo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStandardItemModel>

#include "apps/iomodule/IOModuleDefs.h"
#include "apps/iomodule/IOModuleGlobalInfo.h"
#include "apps/iomodule/IOModuleSearchWindow.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvEditableComboBox.h"
#include "widget/button/BorvIconButton.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvLineEditValidator.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/progress/BorvSyncingWidget.h"
#include "widget/WidgetUtils.h"
#include "widget/window/WindowLookups.h"

namespace IOModuleDeviceInfoFile {

const char *const kApi = "BORV.Vantory.IOModule";

// The name of a module is its server's: another module of that server may not have it.
class NameValidator : public BorvLineEditValidator
{
public:
    NameValidator(QObject *parent, IOModuleGlobalInfo *info) : BorvLineEditValidator(parent), m_info(info) {}
    // The check needs both values: the server limits it to that server's modules, and the id lets
    // a module keep its own name. Id 0 stands for a new module.
    void Set(int moduleId, int ownerCrvId)
    {
        m_moduleId = moduleId;
        m_ownerCrvId = ownerCrvId;
    }
    bool Validate(const QString &text, QString &message) const override
    {
        // The list model is fetched at each validation, so the name is checked against the modules
        // listed now, not those listed when the page was made.
        const QPointer<QStandardItemModel> model = m_info ? m_info->GetListModelPtr() : nullptr;
        if (IOModuleEditorRules::IsNameTaken(model.data(), text, m_moduleId, m_ownerCrvId)) {
            message = StrTable::LoadStr(StrTable::vtry_common_common_name_repetition);
            return false;
        }
        return true;
    }

private:
    QPointer<IOModuleGlobalInfo> m_info;
    int m_moduleId = 0;
    int m_ownerCrvId = -1;
};

// Makes a box that also takes free text, so a vendor or model that is not in the list can still be
// shown (see SelectText). The box owns the line edit given to it.
BorvEditableComboBox *Choice(QWidget *parent)
{
    auto *box = new BorvEditableComboBox(parent);
    box->setEditable(true);
    box->setLineEdit(new BorvLineEdit(box, VTYPE_NONE, false, 0));
    return box;
}

}  // namespace IOModuleDeviceInfoFile

IOModuleDeviceInfo::IOModuleDeviceInfo(QWidget *parent, IOModuleGlobalInfo *info, int moduleId)
    : QWidget(parent), m_id(moduleId), m_info(info)
{
    using namespace IOModuleDeviceInfoFile;
    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(5);
    grid->setContentsMargins(8, 0, 0, 0);
    grid->setColumnMinimumWidth(0, 140);
    grid->setColumnMinimumWidth(1, 260);
    grid->setColumnStretch(2, 1);
    // Rows 0 to 6 hold the fields and row 7 the test button; the empty row 8 takes the spare
    // height and keeps the form at the top.
    grid->setRowStretch(8, 1);

    m_name = new BorvLineEdit(this, VTYPE_NAME, false, 32);
    auto *names = new NameValidator(m_name, info);
    m_name->AddValidator(names);
    m_ip = new BorvLineEdit(this, VTYPE_HOST, false);
    m_ip->SetInvalidToolTip(REASON_FORMAT, StrTable::LoadStr(StrTable::vtry_common_host_format));
    m_searchBtn = new BorvIconButton(this);
    m_searchBtn->setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::IOMODULE, SKIN_IOMODULE::DEVICE_SEARCH_BUTTON_SIZE));
    m_searchBtn->setIcon(
        QIcon(LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::ICON, SKIN_ICON::ICON_SEARCH))));
    m_searchBtn->setIconSize(GetSkinInstance()->GetSize(SKIN_MODULE::IOMODULE, SKIN_IOMODULE::DEVICE_SEARCH_SIZE));
    m_searchBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_search));
    m_searchBtn->setFocusPolicy(Qt::TabFocus);
    auto *ipRow = new QWidget(this);
    auto *ipLine = new QHBoxLayout(ipRow);
    ipLine->setContentsMargins(0, 0, 0, 0);
    ipLine->setSpacing(4);
    ipLine->addWidget(m_ip, 1);
    ipLine->addWidget(m_searchBtn);
    m_port = new BorvLineEdit(this, VTYPE_PORT, false);
    m_vendor = Choice(this);
    m_model = Choice(this);
    m_account = new BorvLineEdit(this, VTYPE_NONE, true, 32);
    m_password = new BorvLineEdit(this, VTYPE_NONE, true, 64);
    m_password->setEchoMode(QLineEdit::Password);
    m_testBtn = new BorvButton(StrTable::LoadStr(StrTable::camera_camera_test), this);
    m_indicator = new BorvSyncingWidget(this, nullptr);
    auto *testRow = new QWidget(this);
    auto *testLine = new QHBoxLayout(testRow);
    testLine->setContentsMargins(0, 0, 0, 0);
    testLine->setSpacing(6);
    testLine->addWidget(m_testBtn);
    testLine->addWidget(m_indicator);
    testLine->addStretch(1);

    const QList<QPair<StrTable::StringID, QWidget *>> rows{
        {StrTable::vtry_common_common_name, m_name},     {StrTable::camera_camera_attr_ip, m_ip},
        {StrTable::camera_camera_attr_port, m_port},     {StrTable::camera_camera_attr_vendor, m_vendor},
        {StrTable::camera_camera_attr_model_name, m_model}, {StrTable::camera_camera_attr_user, m_account},
        {StrTable::camera_camera_attr_password, m_password}};
    for (int row = 0; row < rows.size(); ++row) {
        auto *label = new BorvElideLabel(LoadStrColon(rows[row].first), this);
        label->setBuddy(rows[row].second);
        grid->addWidget(label, row, 0);
        // The address edit already sits in ipRow beside the search button, so row 1 gets ipRow as
        // its cell while the label's buddy stays the edit itself.
        grid->addWidget(rows[row].second == m_ip ? ipRow : rows[row].second, row, 1);
    }
    grid->addWidget(testRow, 7, 1);
    // Each call links one pair, and the second widget of a pair is the first of the next. A field
    // added to the form has to be put into this chain at its place.
    setTabOrder(m_name, m_ip);
    setTabOrder(m_ip, m_searchBtn);
    setTabOrder(m_searchBtn, m_port);
    setTabOrder(m_port, m_vendor);
    setTabOrder(m_vendor, m_model);
    setTabOrder(m_model, m_account);
    setTabOrder(m_account, m_password);
    setTabOrder(m_password, m_testBtn);

    for (BorvRevertable *field : std::initializer_list<BorvRevertable *>{m_vendor, m_model, m_name, m_port, m_account,
                                                                        m_password, m_ip}) {
        AddRevertable(field);
    }
    // Filled before the change signals are connected, so the first fill sends no query.
    UpdateVendorList();
    connect(m_vendor, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { SlotVendorChanged(m_vendor->currentText()); });
    connect(m_model, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { SlotModelChanged(m_model->currentText()); });
    connect(m_testBtn, &QAbstractButton::clicked, this, &IOModuleDeviceInfo::SlotTestConnByBtn);
    connect(m_searchBtn, &QAbstractButton::clicked, this, &IOModuleDeviceInfo::SlotShowSearchDlg);
    if (info) {
        // A vendor list asked again after a failure fills the choice when it comes.
        connect(info, &IOModuleGlobalInfo::SigVendorModelReady, this, [this] {
            // Only an empty box is filled, so a later signal does not disturb a choice already
            // made. The vendor text is saved first because adding items to an empty box can make
            // the first one current. With the box's signals blocked, SlotVendorChanged does not
            // run, and the models are refilled by hand.
            if (m_vendor->count() == 0) {
                const QString vendor = m_vendor->currentText();
                const QSignalBlocker block(m_vendor);
                UpdateVendorList();
                SelectText(m_vendor, vendor);
                UpdateModelList(m_vendor->currentText());
            }
        });
        info->EnsureVendorModel();
    }
    // A new module starts from the default vendor and port 80. m_loading makes the first
    // successful answer count as the end of loading; since the id is 0, that answer may still
    // replace the 80 with the vendor's default port.
    if (moduleId == 0) {
        SelectText(m_vendor, QString::fromLatin1(IOModuleEditorRules::kDefaultVendor));
        m_port->setText(QStringLiteral("80"));
        names->Set(0, -1);
        m_loading = true;
        if (info) {
            info->QueryCap(GetVendor(), GetModel());
            // Connected before SlotHandleCapQueryDone, and Qt calls slots in the order of
            // connection: account and password are filled in by the time SigDeviceInfoReady is
            // raised.
            connect(info, &IOModuleGlobalInfo::SigCapRefreshed, this, &IOModuleDeviceInfo::SlotUpdateAccPassUi);
        }
    }
    if (info) {
        connect(info, &IOModuleGlobalInfo::SigCapRefreshed, this, &IOModuleDeviceInfo::SlotHandleCapQueryDone);
    }
}

void IOModuleDeviceInfo::UpdateVendorList()
{
    const QStringList vendors =
        IOModuleEditorRules::SortedVendors(m_info ? m_info->GetVendorList() : QStringList());
    m_vendor->addItems(vendors);
}

void IOModuleDeviceInfo::UpdateModelList(const QString &vendor)
{
    // Clearing and refilling moves the current index. Unblocked, each move would run
    // SlotModelChanged and ask for a record nobody chose, so callers that want a query call
    // SlotModelChanged themselves.
    const QSignalBlocker block(m_model);
    m_model->clear();
    m_model->addItems(m_info ? m_info->GetModelList(vendor) : QStringList());
}

// Selects the entry that matches text exactly, case included: with "abc" in the list, "ABC" is not
// found and is put in as free text. In that case the current index stays as it was, so the choice
// must be read with currentText, not by index.
void IOModuleDeviceInfo::SelectText(BorvEditableComboBox *box, const QString &text)
{
    const int at = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0) {
        box->setCurrentIndex(at);
    } else {
        box->setEditText(text);
    }
}

QString IOModuleDeviceInfo::GetName() const
{
    return m_name->text();
}

QString IOModuleDeviceInfo::GetIp() const
{
    return m_ip->text();
}

int IOModuleDeviceInfo::GetPort() const
{
    return IOModuleEditorRules::PortOf(m_port->text());
}

QString IOModuleDeviceInfo::GetVendor() const
{
    return m_vendor->currentText();
}

QString IOModuleDeviceInfo::GetModel() const
{
    return m_model->currentText();
}

QString IOModuleDeviceInfo::GetAccount() const
{
    return m_account->text();
}

QString IOModuleDeviceInfo::GetPassword() const
{
    return m_password->text();
}

// Takes the fields as they stand now, saved or not, so a test uses what the user sees. The port
// goes in as typed text, unlike GetPort, which returns a number.
IOModuleEditorRules::Device IOModuleDeviceInfo::GetDevice() const
{
    IOModuleEditorRules::Device device;
    device.id = m_id;
    device.name = GetName();
    device.ip = GetIp();
    device.port = m_port->text();
    device.vendor = GetVendor();
    device.model = GetModel();
    device.account = GetAccount();
    device.password = GetPassword();
    return device;
}

// Validates all three fields even after one has failed, so that each shows its own state; legal
// can only turn from true to false. IsLocked calls this, so merely asking whether the page is
// locked also refreshes the fields' marks.
bool IOModuleDeviceInfo::IsLegal()
{
    bool legal = true;
    for (BorvLineEdit *field : {m_name, m_ip, m_port}) {
        field->Validate();
        legal = field->IsLegal() && legal;
    }
    return legal;
}

// The name is left out, so a connection can be tested before the module has a valid name. Vendor,
// model, account and password are checked here although IsLegal ignores them.
bool IOModuleDeviceInfo::IsTestConnRelatedFieldValid()
{
    bool legal = true;
    for (BorvLineEdit *field : {m_ip, m_port, m_account, m_password}) {
        field->Validate();
        legal = field->IsLegal() && legal;
    }
    for (BorvEditableComboBox *box : {m_vendor, m_model}) {
        box->ValidateValue();
        legal = box->IsLegal() && legal;
    }
    return legal;
}

bool IOModuleDeviceInfo::IsVendorOrModelDirty()
{
    return m_vendor->IsDirty() || m_model->IsDirty();
}

void IOModuleDeviceInfo::SetDataByRecord(const QPersistentModelIndex &row)
{
    const QString vendor = row.data(IOMOD_ROLE_VENDOR).toString();
    // The models are filled by hand, because the vendor is selected below with its signals
    // blocked. The list must be in place before the model is selected, as refilling clears the
    // box.
    UpdateModelList(vendor);
    m_name->setText(row.data(IOMOD_ROLE_NAME).toString());
    m_ip->setText(row.data(IOMOD_ROLE_HOSTNAME).toString());
    m_port->setText(QString::number(row.data(IOMOD_ROLE_PORT).toInt()));
    {
        const QSignalBlocker block(m_vendor);
        SelectText(m_vendor, vendor);
    }
    {
        // Loading is not a change of model: the model's record is asked once, below.
        const QSignalBlocker block(m_model);
        SelectText(m_model, row.data(IOMOD_ROLE_MODEL).toString());
    }
    m_account->setText(row.data(IOMOD_ROLE_USERNAME).toString());
    m_password->setText(row.data(IOMOD_ROLE_PASSWORD).toString());
    // The loaded values become the baseline: from here on IsVendorOrModelDirty and the unsaved
    // state compare with the record, not with the empty form.
    CommitChange();
    // Both flags are set before QueryCap, since a cached record can answer inside the call. The
    // answer must find m_loading true, or it would not raise SigDeviceInfoReady, and a change left
    // over from before the load must not count.
    m_loading = true;
    m_vendorOrModelChanged = false;
    if (m_info) {
        m_info->QueryCap(GetVendor(), GetModel());
    }
    m_ownerCrvId = row.data(IOMOD_ROLE_OWNER_CRV_ID).toInt();
    const auto validators = m_name->findChildren<IOModuleDeviceInfoFile::NameValidator *>();
    for (IOModuleDeviceInfoFile::NameValidator *validator : validators) {
        validator->Set(row.data(IOMOD_ROLE_ID).toInt(), m_ownerCrvId);
    }
}

// Stores the chosen server and passes it to the name check with id 0, as a new module has no entry
// of its own to be excepted.
void IOModuleDeviceInfo::SetNewModuleServer(int crvId)
{
    m_ownerCrvId = crvId;
    for (IOModuleDeviceInfoFile::NameValidator *validator : m_name->findChildren<IOModuleDeviceInfoFile::NameValidator *>()) {
        validator->Set(0, crvId);
    }
}

void IOModuleDeviceInfo::SlotVendorChanged(const QString &strVendor)
{
    UpdateModelList(strVendor);
    // The refill above was silent, so the new vendor's current model is announced here, once. One
    // vendor change thus gives one query.
    SlotModelChanged(m_model->currentText());
}

void IOModuleDeviceInfo::SlotModelChanged(const QString &)
{
    // Set before the query, because a cached answer arrives during QueryCap and would otherwise be
    // dropped as not asked for by this page.
    m_vendorOrModelChanged = true;
    if (m_info) {
        m_info->QueryCap(GetVendor(), GetModel());
    }
}

void IOModuleDeviceInfo::SlotHandleCapQueryDone(bool blSuccess)
{
    // The flags stay as they are after a failure, so the next successful answer still completes
    // the pending load or change.
    if (!blSuccess) {
        return;
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG,
                 "Cap query done, initializing = [%d], vendor or model changed = [%d]", int(m_loading),
                 int(m_vendorOrModelChanged));
    }
    // Worked out before m_loading is cleared below; afterwards a load could no longer be told from
    // a change.
    const bool loadedModule = m_loading && m_id != 0;
    if (m_loading) {
        m_loading = false;
        emit SigDeviceInfoReady();
    } else if (m_vendorOrModelChanged) {
        m_vendorOrModelChanged = false;
        emit SigVendorOrModelChanged();
    } else {
        // Neither flag is set, so this page was not waiting for an answer. Without the return, the
        // port the user typed would be overwritten by the default.
        return;
    }
    // A listed module keeps its own port, and so does a module picked in the search; the
    // operator's choice of vendor or model and a new module take the vendor's default.
    const bool keepPort = m_keepPort;
    // Holds for one answer only. Say the search gave port 8080: the answer to that pick leaves
    // 8080 in the field and clears the flag, and the next change of model by hand puts in the
    // vendor's default again.
    m_keepPort = false;
    if (!loadedModule && !keepPort) {
        m_port->setText(IOModuleEditorRules::DefaultPort(GetVendor(), m_info ? m_info->GetCap() : Json::Value()));
        m_port->Validate();
    }
}

// Connected for a new module only, so a listed module keeps its own login. Each successful answer
// replaces what was typed, and a record without "defUser" or "defPass" empties that field.
void IOModuleDeviceInfo::SlotUpdateAccPassUi(bool blCapSuccess)
{
    const Json::Value cap = m_info ? m_info->GetCap() : Json::Value();
    if (!blCapSuccess || cap.isNull()) {
        return;
    }
    m_account->setText(QString::fromStdString(JsonIn(cap, "defUser", "")));
    m_password->setText(QString::fromStdString(JsonIn(cap, "defPass", "")));
}

void IOModuleDeviceInfo::SlotTestConnByBtn()
{
    // Returns before any state is touched, so an invalid field leaves the button enabled and no
    // test marked as running.
    if (!IsTestConnRelatedFieldValid()) {
        return;
    }
    // Tells TestConnCallback to show the result on the page. It has to be set before TestConn
    // sends the request.
    m_testByBtn = true;
    m_testBtn->setEnabled(false);
    m_indicator->SetStatusSync();
    TestConn();
}

void IOModuleDeviceInfo::TestConn()
{
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IOModuleDeviceInfo>(this, &IOModuleDeviceInfo::TestConnCallback));
    // The stored id makes IsTesting true until the callback sets it back to 0.
    m_testReqId = SendWebApi(QString::fromLatin1(IOModuleDeviceInfoFile::kApi), QStringLiteral("TestConn"), 1, 0,
                             IOModuleEditorRules::TestConnParams(GetDevice()), QSharedPointer<Destructible>(),
                             callback, {"passWord"}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void IOModuleDeviceInfo::TestConnCallback(bool success, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    m_testReqId = 0;
    m_testBtn->setEnabled(true);
    // A test started by the editor ends here: it gets the result by signal, and neither the
    // indicator nor a message box is used.
    if (!m_testByBtn) {
        emit SigTestConnFinished(success);
        return;
    }
    // Cleared before the result is shown, so a test the editor starts later is not taken for one
    // started by the button.
    m_testByBtn = false;
    if (success) {
        m_indicator->SetStatusSuccess();
        return;
    }
    m_indicator->SetStatusClear();
    BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
}

void IOModuleDeviceInfo::SlotShowSearchDlg()
{
    // m_search is a QPointer and turns null when the window is destroyed, so a second click while
    // the window exists opens nothing and a later one makes a new window.
    if (m_search) {
        return;
    }
    m_search = new IOModuleSearchWindow;
    connect(m_search, &IOModuleSearchWindow::SigItemSelected, this, &IOModuleDeviceInfo::SlotFillSearchResult);
    OpenModalWin(this, m_search);
}

void IOModuleDeviceInfo::SlotFillSearchResult(const QVariantMap &InfoMap)
{
    const QString vendor = InfoMap.value(QStringLiteral("vendor")).toString();
    const QString model = InfoMap.value(QStringLiteral("model")).toString();
    const QString ip = InfoMap.value(QStringLiteral("ip")).toString();
    const QString port = InfoMap.value(QStringLiteral("port")).toString();
    VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG, "Apply search result, vendor = [%s], model = [%s], ip = [%s], port = [%s]",
             vendor.toUtf8().constData(), model.toUtf8().constData(), ip.toUtf8().constData(),
             port.toUtf8().constData());
    {
        const QSignalBlocker blockVendor(m_vendor);
        const QSignalBlocker blockModel(m_model);
        SelectText(m_vendor, vendor);
        // Vendor, model list, model: refilling clears the model box, so the found model is
        // selected last. A model missing from the list stays as free text.
        UpdateModelList(vendor);
        SelectText(m_model, model);
    }
    // Set first: a capability record the cache holds already answers within the call.
    m_keepPort = true;
    SlotModelChanged(m_model->currentText());
    m_ip->setText(ip);
    // Written after the query, so the found port also replaces anything put in the field during
    // the call; m_keepPort covers an answer that comes later.
    m_port->setText(port);
    m_port->Validate();
}

IOModuleSearchWindow *IOModuleDeviceInfo::GetSearchWindow() const
{
    return m_search.data();
}
