#pragma once
// Stand-in: the local device's model, as the start-up utilities report it (IsNvr: the model name
// contains "NVR", a recorder with a local display). Replaced by the start-up utilities of the
// local-display target. The desktop client never runs on a recorder: the model is empty, so
// IsNvr() is false unless a test forces a model name. GUI thread only.

#include <QString>

class LocalDevice
{
public:
    static bool IsNvr() { return ModelName().contains(QStringLiteral("NVR")); }
    static void SetModelNameForTest(const QString &model) { ModelName() = model; }

private:
    static QString &ModelName()
    {
        static QString model;
        return model;
    }
};
