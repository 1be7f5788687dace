#pragma once
// JSON preference files of the local display, kept in folders below one preference root.

#include <json/json.h>
#include <QString>

class PreferenceSettingHelper
{
public:
    explicit PreferenceSettingHelper(const QString &folder);
    virtual ~PreferenceSettingHelper() = default;

    static QString GetPreferenceRoot();
    // Tests point the root elsewhere; the recorder's root is the default.
    static void SetPreferenceRoot(const QString &root);

    static bool CreateDirInPreferenceFolder(const QString &folder);
    static bool LoadJsonFile(const QString &path, Json::Value &value);
    static bool SaveJsonFile(const Json::Value &value, const QString &path);
    // Removes a folder and everything in it; a symbolic link is removed as a link and its
    // target is never entered.
    static bool RemoveDir(const QString &path);

    QString GetFolder() const { return m_folder; }

private:
    QString m_folder;
};

class LocalUserSettingHelper : public PreferenceSettingHelper
{
public:
    using PreferenceSettingHelper::PreferenceSettingHelper;
};
