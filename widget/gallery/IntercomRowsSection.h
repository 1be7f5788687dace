#pragma once
// The gallery's intercom log rows: the call log's full rows and the live-view panel's compact
// rows of every event type, with and without a snapshot, a host action and an empty user.

class QWidget;

QWidget *IntercomRowsSection(QWidget *parent);
