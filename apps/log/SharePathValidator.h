#pragma once
// The check of an archive folder field: one path that the server reported as unusable is
// refused ("Invalid location."); any other text passes. The comparison is exact and case
// sensitive. No forbidden path (the initial state) lets every text pass. GUI thread only.

#include <QString>

#include "widget/input/BorvLineEditValidator.h"

class SharePathValidator : public BorvLineEditValidator
{
    Q_OBJECT
public:
    explicit SharePathValidator(QObject *parent = nullptr) : BorvLineEditValidator(parent) {}

    void SetForbidPath(const QString &path) { m_forbidPath = path; }
    QString GetForbidPath() const { return m_forbidPath; }

    bool Validate(const QString &text, QString &message) const override;

private:
    QString m_forbidPath;
};
