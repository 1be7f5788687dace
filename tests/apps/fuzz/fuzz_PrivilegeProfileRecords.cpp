// Privilege profile records as the users app's load gives them (one record, or a list of them),
// read apart from the edit forms (fuzz_PrivilegeProfiles drives those): ProfileData and the
// AuthObject of every entry of every section, each entry's fields set and read back, turned to
// each privilege class and back to its defaults. Members of another type read as their defaults,
// a section gives back the entries it was given, a field set on an entry reads back as set, and
// nothing may throw.
#include <json/json.h>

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

void Init()
{
    static const bool done = [] {
        FuzzSupport::App();
        GlobalStore::InitGlobalStore();
        return true;
    }();
    (void)done;
}

void Read(const QVariant &record)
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
        const int fields = ProfileData::AuthObjectFieldCountOfSection(cls, section);
        QVariantList written;
        for (const QVariant &entry : objects) {
            AuthObject object(entry);
            (void)object.Id();
            (void)object.Name();
            (void)object.GroupName();
            (void)object.IsItemValid();
            (void)object.IsVisible(cls, 0);
            (void)object.DeviceStatus();
            (void)object.IsFisheye();
            (void)PrivilegeEditForm::GetIconToolTip(object);
            for (int field = 0; field < fields; ++field) {
                const bool set = !object.Field(field);
                object.SetField(field, set);
                // A field of the entry's own section reads back as set.
                if (object.Section() == section)
                    Require(object.Field(field) == set);
            }
            object.ChangeForPrivilegeClass(cls);
            object.SetToDefault();
            written.append(object.Data());
        }
        profile.SetAuthData(section, written);
        Require(profile.AuthData(section).size() == objects.size() ||
                Privilege::SectionJsonKeys.value(section).isEmpty());
    }
    profile.SetToDefault();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Init();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        return 0;
    }
    const QVariant records = VTRYJson::ToQVariant(value);
    if (records.userType() == QMetaType::QVariantList) {
        for (const QVariant &record : records.toList()) {
            Read(record);
        }
    } else {
        Read(records);
    }
    return 0;
}
