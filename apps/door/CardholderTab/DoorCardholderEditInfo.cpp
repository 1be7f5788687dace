/*
 * Lays out the form for a cardholder's personal data and moves values between a map keyed by
 * DoorCardholder roles and the input fields. DataFieldPairList ties roles to text fields; filling,
 * revert registration and the per-field checks loop over it, while the photo is handled beside it.
 * SetData should come before SetStore, because LoadCardholderNames takes the own id from the map
 * SetData keeps, and SetData itself does not rebuild the taken names. DataList reads the fields
 * back as key and value pairs for saving.
 */
#include "apps/door/CardholderTab/DoorCardholderEditInfo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>

#include "apps/door/CardholderTab/BorvPhotoWidget.h"
#include "apps/door/CardholderTab/DoorCardholderEditRules.h"
#include "apps/door/DoorCardholder.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvFileButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"

namespace DoorCardholderEditInfoFile {

// Equals the minimum width of grid column 3 in InitUi, where the photo sits; change both together.
constexpr int kPhotoWidth = 128;
constexpr int kPhotoHeight = 96;

QString Label(StrTable::StringID id)
{
    return StrTable::LoadStr(id) + QLatin1Char(':');
}

}  // namespace DoorCardholderEditInfoFile

DoorCardholderEditInfo::DoorCardholderEditInfo(QWidget *parent) : QWidget(parent)
{
    // The widgets must exist first, since InitRevertableGroup registers the pointers that InitUi
    // assigns.
    InitUi();
    InitRevertableGroup();
}

void DoorCardholderEditInfo::InitUi()
{
    using namespace DoorCardholderEditInfoFile;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(4);
    auto field = [this](LineEditVType type, int maxLength) {
        auto *edit = new BorvLineEdit(this, type, true, maxLength);
        return edit;
    };
    m_firstName = field(VTYPE_NAME, DoorCardholderEditRules::kNameMaxLength);
    m_lastName = field(VTYPE_NAME, DoorCardholderEditRules::kNameMaxLength);
    m_description = field(VTYPE_NONE, 127);
    m_employNo = field(VTYPE_NONE, 127);
    m_department = field(VTYPE_NONE, 63);
    m_title = field(VTYPE_NONE, 63);
    m_extension = field(VTYPE_NONE, 15);
    // The pattern accepts empty text, so the extension stays optional. The validator is a child of
    // the field and is deleted with it.
    m_extension->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_extension));
    m_email = field(VTYPE_EMAIL, 255);

    m_delete = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_delete), this);
    m_upload = new BorvFileButton(this, false, false);
    m_upload->setText(StrTable::LoadStr(StrTable::vtry_common_common_upload));
    m_upload->SetFilesType(QStringLiteral("*.png *.jpg *.jpeg *.bmp"));
    auto *photoRow = new QHBoxLayout;
    photoRow->setContentsMargins(0, 0, 0, 0);
    photoRow->addWidget(m_delete);
    photoRow->addSpacing(5);
    photoRow->addWidget(m_upload);
    photoRow->addStretch(1);

    // The list order is the grid row order. The null widget marks the photo row, which receives
    // the button layout instead of a field.
    const QList<QPair<StrTable::StringID, QWidget *>> rows{
        {StrTable::vtry_common_first_name, m_firstName},
        {StrTable::vtry_common_last_name, m_lastName},
        {StrTable::vtry_privilege_user_photo, nullptr},
        {StrTable::vtry_common_common_description, m_description},
        {StrTable::axis_access_controller_employee_no, m_employNo},
        {StrTable::axis_access_controller_department, m_department},
        {StrTable::axis_access_controller_title, m_title},
        {StrTable::axis_access_controller_extension, m_extension},
        {StrTable::helptoc_email_notification, m_email},
    };
    for (int row = 0; row < rows.size(); ++row) {
        grid->addWidget(new BorvElideLabel(Label(rows[row].first), this), row, 0);
        if (rows[row].second) {
            grid->addWidget(rows[row].second, row, 1);
        } else {
            grid->addLayout(photoRow, row, 1);
        }
    }
    m_photo = new BorvPhotoWidget(this);
    m_photo->setFixedSize(kPhotoWidth, kPhotoHeight);
    m_photo->SetDefaultPhotoPath(GetSkinInstance()->GetPath(SKIN_MODULE::DOOR_APP, SKIN_DOOR_APP::CARDHOLDER_THUMB_L));
    m_photo->ReloadPhoto();
    // Spans rows 0 to 3 in column 3; column 2 holds no widget and serves as the 38 pixel gap
    // between fields and photo.
    grid->addWidget(m_photo, 0, 3, 4, 1, Qt::AlignTop);
    // The nine entries fill rows 0 to 8, so the empty row 9 takes the spare height and the fields
    // stay at the top. Column 4 does the same for spare width.
    grid->setRowStretch(rows.size(), 1);
    const int widths[] = {185, 220, 38, 128};
    for (int column = 0; column < 4; ++column) {
        grid->setColumnMinimumWidth(column, widths[column]);
    }
    grid->setColumnStretch(4, 1);

    connect(m_delete, &QAbstractButton::clicked, m_photo, &BorvPhotoWidget::ClearPhoto);
    connect(m_upload, &BorvFileButton::SigFileSelected, m_photo,
            [this](const QString &path) { m_photo->SetLocalPhoto(path); });
    // Checks the name as soon as the user leaves either field or presses Return. Both fields share
    // one handler because the rule concerns the joined name.
    connect(m_firstName, &QLineEdit::editingFinished, this, &DoorCardholderEditInfo::CheckNameValid);
    connect(m_lastName, &QLineEdit::editingFinished, this, &DoorCardholderEditInfo::CheckNameValid);
}

QList<QPair<int, BorvLineEdit *>> DoorCardholderEditInfo::DataFieldPairList() const
{
    // A new text field added here is filled, reverted and validated without further code, but
    // DataList keeps its own list and needs the entry too. The order decides which field Validate
    // reaches first.
    return {{DoorCardholder::FIRST_NAME, m_firstName}, {DoorCardholder::LAST_NAME, m_lastName},
            {DoorCardholder::DESCRIPTION, m_description}, {DoorCardholder::EMPLOY_NO, m_employNo},
            {DoorCardholder::DEPARTMENT, m_department},   {DoorCardholder::TITLE, m_title},
            {DoorCardholder::EXTENSION, m_extension},     {DoorCardholder::EMAIL, m_email}};
}

void DoorCardholderEditInfo::InitRevertableGroup()
{
    for (const auto &pair : DataFieldPairList()) {
        AddRevertable(pair.second);
    }
    AddRevertable(m_photo);
}

void DoorCardholderEditInfo::SetData(const QMap<int, QVariant> &roleMap)
{
    m_roleMap = roleMap;
    for (const auto &pair : DataFieldPairList()) {
        // A role missing from the map gives empty text, so nothing of a previously shown
        // cardholder stays in the field.
        pair.second->setText(roleMap.value(pair.first).toString());
    }
    const QString photo = roleMap.value(DoorCardholder::PHOTO_NAME).toString();
    if (!photo.isEmpty()) {
        m_photo->SetRemotePhoto(photo, roleMap.value(DoorCardholder::PHOTO_TMSTMP).toLongLong());
    } else {
        m_photo->ReloadPhoto();
    }
    // Has to stay last: the values just filled in become the committed state, and committing
    // earlier would leave the page dirty as soon as it opens.
    CommitChange();
}

void DoorCardholderEditInfo::SetStore(QSharedPointer<BorvWebApiStore> store)
{
    if (m_store) {
        // Without this, loads of the former store would go on rebuilding the taken names after a
        // switch.
        disconnect(m_store.data(), nullptr, this, nullptr);
    }
    m_store = std::move(store);
    if (!m_store) {
        return;
    }
    // Reads the present list at once, since a store that has already loaded may not signal again
    // until its next load.
    LoadCardholderNames(m_store.data(), m_store->GetList());
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &DoorCardholderEditInfo::LoadCardholderNames);
}

void DoorCardholderEditInfo::LoadCardholderNames(const BorvWebApiStore *, const RecordPtrList &records)
{
    // Without a loaded id, -1 stands for a cardholder not saved yet, so the names of saved
    // cardholders count as taken.
    const int ownId = m_roleMap.contains(DoorCardholder::ID) ? m_roleMap.value(DoorCardholder::ID).toInt() : -1;
    m_takenNames = DoorCardholderEditRules::TakenNames(records, ownId);
    // A page without a loaded name is not checked here; otherwise a new cardholder's blank form
    // would show the missing-name error before the user typed. Validate is called for the marks it
    // sets, so its result is dropped.
    if (m_roleMap.contains(DoorCardholder::NAME)) {
        Validate();
    }
}

QString DoorCardholderEditInfo::GetName() const
{
    return DoorCardholderEditRules::FullName(m_firstName->text(), m_lastName->text());
}

bool DoorCardholderEditInfo::CheckNameValid()
{
    QString tip;
    // Tested before the duplicate rule because TakenNames may hold an empty name, and two empty
    // fields would then be reported as a duplicate. The comparison uses the joined name: "Ann Lee"
    // with an empty last name collides with "Ann" plus "Lee".
    if (m_firstName->text().isEmpty() && m_lastName->text().isEmpty()) {
        tip = StrTable::LoadStr(StrTable::axis_access_controller_validation_failed_user_info);
    } else if (m_takenNames.contains(GetName())) {
        tip = StrTable::LoadStr(StrTable::axis_access_controller_duplicate_card_info);
    }
    // Runs on success as well, so that both fields get the valid status and an empty tip after a
    // correction, even if just one of them was edited.
    for (BorvLineEdit *field : {m_firstName, m_lastName}) {
        field->SetStatus(tip.isEmpty(), tip, true);
    }
    return tip.isEmpty();
}

bool DoorCardholderEditInfo::Validate()
{
    // The name rule goes first, and the first failure ends the check, so the fields after a
    // failing one are not validated in that call.
    if (!CheckNameValid()) {
        return false;
    }
    for (const auto &pair : DataFieldPairList()) {
        if (pair.second->Validate() != REASON_NONE) {
            return false;
        }
    }
    return true;
}

QList<QPair<std::string, QVariant>> DoorCardholderEditInfo::DataList() const
{
    QList<QPair<int, QVariant>> roles{
        {DoorCardholder::FIRST_NAME, m_firstName->text()}, {DoorCardholder::LAST_NAME, m_lastName->text()},
        {DoorCardholder::NAME, GetName()},                 {DoorCardholder::PHOTO_NAME, QString()},
        {DoorCardholder::DESCRIPTION, m_description->text()}, {DoorCardholder::EMPLOY_NO, m_employNo->text()},
        {DoorCardholder::DEPARTMENT, m_department->text()}, {DoorCardholder::TITLE, m_title->text()},
        {DoorCardholder::EXTENSION, m_extension->text()},   {DoorCardholder::EMAIL, m_email->text()}};
    QList<QPair<std::string, QVariant>> out{{"del_photo", m_photo->IsDeletePhoto()}};
    if (m_photo->IsUploadPhoto()) {
        // Scaled once, so that the width and height sent describe the very image that is encoded:
        // a 4000 by 3000 photo goes out as 1024 by 768 with those numbers.
        const QImage scaled = DoorCardholderEditRules::ScaledForUpload(m_photo->GetLocalPixmap().toImage());
        roles.append({DoorCardholder::PHOTO_WIDTH, scaled.width()});
        roles.append({DoorCardholder::PHOTO_HEIGHT, scaled.height()});
        out.append({"photo", DoorCardholderEditRules::PhotoDataUrl(scaled)});
    }
    // Converts the roles to their string keys, so the photo size roles must be appended before
    // this. "del_photo" and "photo" are no roles here and go straight into the output.
    out += DoorCardholder::RoleDataListToStrDataList(roles);
    return out;
}
