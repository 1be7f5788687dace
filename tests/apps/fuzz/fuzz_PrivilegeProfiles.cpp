// Privilege profile records as the users app's load gives them (one record, or a list of them)
// through ProfileData, AuthObject and a privilege edit form per section: members of another
// type read as their defaults, every entry of a section comes back from the form (the shown
// ones and those carried through), check-all and the rules run over whatever was loaded, and
// nothing may throw.
// Each input builds a privilege edit form per section (about 80 inputs a second in CI's build), so
// the check gives this program half of the others' runs (fuzz-runs-divisor: 2).
#include <json/json.h>

#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/privilege/AuthObject.h"
#include "apps/privilege/PrivilegeEditForm.h"
#include "apps/privilege/ProfileData.h"
#include "common/FuzzSupport.h"
#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"

namespace {

using FuzzSupport::Require;

PrivilegeEditForm *Form()
{
    static PrivilegeEditForm *form = [] {
        FuzzSupport::GuiApp();
        GlobalStore::InitGlobalStore();
        return new PrivilegeEditForm(FORM_MODE_EDIT, nullptr, 0);
    }();
    return form;
}

void Feed(PrivilegeEditForm *form, const QVariant &record)
{
    ProfileData profile(record);
    (void)profile.Id();
    (void)profile.Name();
    (void)profile.Desc();
    (void)profile.PrivilegeClassName();
    (void)profile.NumberOfUser();
    (void)profile.IsValid();
    const auto cls = Privilege::PRIVILEGE_CLASS(profile.PrivilegeClass() == 1 ? 1 : 2);
    for (int value = Privilege::SECTION_SERVER; value <= Privilege::SECTION_ADVANCED; ++value) {
        const auto section = Privilege::SECTION(value);
        const QVariantList objects = profile.AuthData(section);
        for (const QVariant &entry : objects) {
            AuthObject object(entry);
            (void)object.Name();
            (void)object.GroupName();
            (void)object.IsItemValid();
            (void)object.IsVisible(cls, 0);
            (void)object.DeviceStatus();
            (void)object.IsFisheye();
            (void)PrivilegeEditForm::GetIconToolTip(object);
            object.ChangeForPrivilegeClass(cls);
            object.SetToDefault();
        }
        form->FromData(objects, section, cls);
        Require(form->Data().size() == objects.size());
        if (form->GetModel()->columnCount() > 1) {
            form->SlotUpdateOnHeaderManuallyToggled(1);
            form->SlotUpdateOnManuallyToggled(form->GetModel()->index(form->GetModel()->rowCount() - 1, 1));
        }
        (void)form->IsDirty();
        form->CommitChange();
        Require(!form->IsDirty());
        Require(form->Data().size() == objects.size());
    }
    profile.SetToDefault();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PrivilegeEditForm *form = Form();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        return 0;
    }
    const QVariant records = VTRYJson::ToQVariant(value);
    if (records.userType() == QMetaType::QVariantList) {
        for (const QVariant &record : records.toList()) {
            Feed(form, record);
        }
    } else {
        Feed(form, records);
    }
    return 0;
}
