#pragma once
// Stand-in: the filter model of the camera search tables from the camera add wizards. Replaced
// by those wizards' CamSearchProxyModel with the same members. After the fixed-string filter of
// the kit's proxy it rejects, with the duplicate filter on, rows naming a camera already in the
// global source list (brand, model, IP address and port; for "ONVIF" only address and port).

#include "widget/itemview/BorvProxyModel.h"

class CamSearchProxyModel : public BorvProxyModel
{
    Q_OBJECT
public:
    CamSearchProxyModel(QObject *parent, int brandColumn, int modelColumn, int ipColumn, int portColumn);

    void EnableDupDevFilter(bool enable);
    bool IsDupDevFilterEnabled() const { return m_dupFilter; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int m_brand;
    int m_model;
    int m_ip;
    int m_port;
    bool m_dupFilter = false;
};
