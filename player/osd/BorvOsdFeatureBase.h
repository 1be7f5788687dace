#pragma once
// The three switches every part of a player's on-screen display carries: supported (the view
// type offers it), focus (the view is the one being operated) and disabled (the player's state,
// such as a mask, forbids it). A part is enabled only when it is supported, focused and not
// disabled; the button panel answers with a rule of its own. GUI thread.

#include <QString>

class BorvOsdFeatureBase
{
public:
    explicit BorvOsdFeatureBase(const QString &featureName) : m_featureName(featureName) {}
    virtual ~BorvOsdFeatureBase() = default;

    virtual bool IsEnabled() const { return m_supported && m_focus && !m_disabled; }

    void SetSupported(bool supported) { m_supported = supported; }
    void SetFocus(bool focus) { m_focus = focus; }
    void SetDisabled(bool disabled) { m_disabled = disabled; }
    void SetFeatureName(const QString &name) { m_featureName = name; }
    bool IsSupported() const { return m_supported; }
    bool HasFocus() const { return m_focus; }
    bool IsDisabled() const { return m_disabled; }
    QString GetFeatureName() const { return m_featureName; }

private:
    QString m_featureName;  // for log lines only
    bool m_supported = false;
    bool m_focus = false;
    bool m_disabled = false;
};
